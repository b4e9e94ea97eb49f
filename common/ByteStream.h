// The action protocol's byte stream and the little-endian codec of the binary files.
//
// Two text encodings live here and must not be confused: the stream ends a text with NUL and
// has no length; the codec puts a 32-bit length in front and has no NUL.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/Statuses.h"

namespace Calendar {

typedef std::vector<uint8_t> ByteArray;

class CByteStream {
public:
    CByteStream() : m_offset(0) {}
    virtual ~CByteStream() {}

    CByteStream& PutByte(uint8_t value);
    CByteStream& PutLong(uint32_t value);
    CByteStream& PutString(const std::string& text);

    // Reads past the end never fail loudly: numbers keep their value, texts come back empty.
    CByteStream& GetByte(uint8_t& value);
    CByteStream& GetLong(uint32_t& value);
    CByteStream& GetLong(int32_t& value);
    CByteStream& GetString(std::string& text);

    void SetOffset(uint32_t position);
    uint32_t GetOffset() const { return m_offset; }
    void Clear();
    int Empty() const { return m_bytes.empty() ? 1 : 0; }
    uint32_t Size() const { return static_cast<uint32_t>(m_bytes.size()); }
    void Reserve(uint32_t count) { m_bytes.reserve(count); }
    void Concat(const CByteStream& other, int ignoreOffset);

    // Bytes not read yet: lets a reader check a count against what can possibly follow.
    uint32_t Remaining() const { return Size() - m_offset; }

    const ByteArray& Bytes() const { return m_bytes; }
    ByteArray& Bytes() { return m_bytes; }

private:
    ByteArray m_bytes;
    uint32_t m_offset;
};

// Stateless: a position of nullptr counts as 0 and is not advanced.
class CByteCodec {
public:
    static CByteCodec& Instance();

    void AppendInt32(uint32_t value, ByteArray& bytes) const;
    void AppendInt16(uint32_t value, ByteArray& bytes) const;
    void AppendString(const std::string& text, ByteArray& bytes) const;

    Status ReadInt32(const ByteArray& bytes, uint32_t& value, uint32_t* position) const;
    Status ReadInt16(const ByteArray& bytes, uint16_t& value, uint32_t* position) const;
    Status ReadString(const ByteArray& bytes, std::string& text, uint32_t* position) const;
};

}  // namespace Calendar
