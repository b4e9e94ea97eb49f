/*
 * Appends values to a byte array and reads them back through a separate cursor. No type marks are
 * stored, so reads must follow the order of the writes. The stream leaves its four-byte numbers to
 * the shared codec, which works on plain arrays with a position held by the caller. A stream read
 * that finds too little moves the cursor to the end, whereas a codec read returns a failure status
 * and leaves the caller's position alone.
 */
#include "common/ByteStream.h"

#include <cstring>

namespace Calendar {

CByteStream& CByteStream::PutByte(uint8_t value) {
    m_bytes.push_back(value);
    return *this;
}

CByteStream& CByteStream::PutLong(uint32_t value) {
    CByteCodec::Instance().AppendInt32(value, m_bytes);
    return *this;
}

CByteStream& CByteStream::PutString(const std::string& text) {
    // The text must hold no NUL itself: GetString would stop there and the rest would be read as
    // the next value.
    m_bytes.insert(m_bytes.end(), text.begin(), text.end());
    m_bytes.push_back(0);
    return *this;
}

CByteStream& CByteStream::GetByte(uint8_t& value) {
    if (m_offset < m_bytes.size()) {
        value = m_bytes[m_offset++];
    } else {
        // Bytes() lets a caller shorten the array; this pulls a stranded cursor back, so
        // Remaining() does not wrap.
        m_offset = Size();
    }
    return *this;
}

CByteStream& CByteStream::GetLong(uint32_t& value) {
    uint32_t position = m_offset;
    if (CByteCodec::Instance().ReadInt32(m_bytes, value, &position) == kOk) {
        m_offset = position;
    } else {
        // The one to three bytes left cannot form a value: skip them.
        m_offset = Size();
    }
    return *this;
}

CByteStream& CByteStream::GetLong(int32_t& value) {
    // Starting from the old value keeps it unchanged when the read fails.
    uint32_t raw = static_cast<uint32_t>(value);
    GetLong(raw);
    value = static_cast<int32_t>(raw);
    return *this;
}

CByteStream& CByteStream::GetString(std::string& text) {
    text.clear();
    if (m_offset >= m_bytes.size()) return *this;
    const uint8_t* start = m_bytes.data() + m_offset;
    size_t left = m_bytes.size() - m_offset;
    const void* nul = std::memchr(start, 0, left);
    if (!nul) {
        m_offset = Size();
        return *this;
    }
    size_t length = static_cast<const uint8_t*>(nul) - start;
    text.assign(reinterpret_cast<const char*>(start), length);
    // The extra 1 steps over the NUL: "ab" read at offset 4 leaves the cursor at 7.
    m_offset += static_cast<uint32_t>(length + 1);
    return *this;
}

void CByteStream::SetOffset(uint32_t position) {
    // Clamping keeps the subtraction in Remaining() from going below zero.
    m_offset = position < Size() ? position : Size();
}

void CByteStream::Clear() {
    m_bytes.clear();
    m_offset = 0;
}

// Takes only the other stream's unread bytes unless ignoreOffset is nonzero; neither cursor moves.
void CByteStream::Concat(const CByteStream& other, int ignoreOffset) {
    size_t from = ignoreOffset ? 0 : other.m_offset;
    // Copy first: the other stream may be this one, and inserting from a range of the same
    // vector would read bytes that the growth has already moved.
    ByteArray tail(other.m_bytes.begin() + from, other.m_bytes.end());
    m_bytes.insert(m_bytes.end(), tail.begin(), tail.end());
}

CByteCodec& CByteCodec::Instance() {
    static CByteCodec codec;
    return codec;
}

void CByteCodec::AppendInt32(uint32_t value, ByteArray& bytes) const {
    // Lowest byte first: 0x01020304 is stored as 04 03 02 01.
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void CByteCodec::AppendInt16(uint32_t value, ByteArray& bytes) const {
    // Bits above the low 16 are dropped: 0x12345 is stored as 45 23.
    bytes.push_back(static_cast<uint8_t>(value));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
}

void CByteCodec::AppendString(const std::string& text, ByteArray& bytes) const {
    AppendInt32(static_cast<uint32_t>(text.size()), bytes);
    bytes.insert(bytes.end(), text.begin(), text.end());
}

namespace {
// True when `count` bytes from position p lie wholly inside the array; computed in 64 bits
// so that a huge count never wraps around.
bool Fits(const ByteArray& bytes, uint32_t p, uint64_t count) {
    return static_cast<uint64_t>(p) + count <= bytes.size();
}
}  // namespace

Status CByteCodec::ReadInt32(const ByteArray& bytes, uint32_t& value, uint32_t* position) const {
    uint32_t p = position ? *position : 0;
    if (!Fits(bytes, p, 4)) return kGenericFailure;
    // The casts come before the shifts because a byte of 128 or more, shifted by 24 as an int,
    // would reach the sign bit.
    value = static_cast<uint32_t>(bytes[p]) | (static_cast<uint32_t>(bytes[p + 1]) << 8) |
            (static_cast<uint32_t>(bytes[p + 2]) << 16) | (static_cast<uint32_t>(bytes[p + 3]) << 24);
    if (position) *position = p + 4;
    return kOk;
}

Status CByteCodec::ReadInt16(const ByteArray& bytes, uint16_t& value, uint32_t* position) const {
    uint32_t p = position ? *position : 0;
    if (!Fits(bytes, p, 2)) return kGenericFailure;
    value = static_cast<uint16_t>(bytes[p] | (bytes[p + 1] << 8));
    if (position) *position = p + 2;
    return kOk;
}

// Appends to text instead of replacing it. The local p moves past the length, and the caller's
// position changes only on success: a three-byte text at 0 leaves it at 7.
Status CByteCodec::ReadString(const ByteArray& bytes, std::string& text, uint32_t* position) const {
    uint32_t p = position ? *position : 0;
    uint32_t length = 0;
    Status status = ReadInt32(bytes, length, &p);
    if (status != kOk) return status;
    if (!Fits(bytes, p, length)) return kGenericFailure;
    text.append(reinterpret_cast<const char*>(bytes.data()) + p, length);
    if (position) *position = p + length;
    return kOk;
}

}  // namespace Calendar
