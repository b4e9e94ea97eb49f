/*
 * Provides the text conversions and the in-memory stream that the wire tests compare bytes with.
 * Stream calls go to one byte buffer and are counted, so a test can tell whether a stream was
 * touched.
 */
#include "WireBytes.h"

#include <cstdio>

namespace ClientTest {

std::string AsciiOf(const std::wstring& text) {
    std::string out;
    // One byte per wchar_t: 0xE9 becomes '?', so only ASCII survives a round trip.
    for (wchar_t c : text) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

std::wstring WideOf(const std::string& text) { return std::wstring(text.begin(), text.end()); }

std::string Hex(const std::vector<uint8_t>& bytes) {
    std::string out;
    // Two hex digits, a space and the terminator: 3 gives "03 ".
    char piece[4];
    for (uint8_t b : bytes) {
        std::snprintf(piece, sizeof piece, "%02X ", b);
        out += piece;
    }
    return out;
}

bool BufferStream::Clear() {
    ++m_calls;
    m_stream.Clear();
    return true;
}
bool BufferStream::PutByte(uint8_t value) {
    ++m_calls;
    m_stream.PutByte(value);
    return true;
}
bool BufferStream::PutLong(int32_t value) {
    ++m_calls;
    m_stream.PutLong(static_cast<uint32_t>(value));
    return true;
}
bool BufferStream::PutText(const std::wstring& text) {
    ++m_calls;
    m_stream.PutString(AsciiOf(text));
    return true;
}
bool BufferStream::GetByte(uint8_t& value) {
    ++m_calls;
    m_stream.GetByte(value);
    return true;
}
bool BufferStream::GetLong(int32_t& value) {
    ++m_calls;
    m_stream.GetLong(value);
    return true;
}
bool BufferStream::GetText(std::wstring& text) {
    ++m_calls;
    std::string read;
    m_stream.GetString(read);
    text = WideOf(read);
    return true;
}
bool BufferStream::Remaining(int32_t& bytes) {
    // Left out of the call count, since it only looks at the buffer.
    bytes = static_cast<int32_t>(m_stream.Remaining());
    return true;
}
bool BufferStream::AppendAll(CoreClient::CoreStream& other) {
    ++m_calls;
    BufferStream* source = dynamic_cast<BufferStream*>(&other);
    // Another kind of stream has no buffer to reach; the refused attempt is still counted.
    if (!source) return false;
    m_stream.Concat(source->m_stream, 1);
    return true;
}

}  // namespace ClientTest
