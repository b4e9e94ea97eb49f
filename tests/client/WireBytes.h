// Test helpers of the client's wire: byte strings written as the protocol's letters, and a
// stream over a plain byte buffer (texts as ASCII: the table's texts are ASCII on purpose, so
// the same bytes are expected natively and under the ANSI code page of Windows).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "CoreWire.h"
#include "common/ByteStream.h"

namespace ClientTest {

// Bytes().L(2026).B(5).S("name")
struct Bytes {
    std::vector<uint8_t> v;
    Bytes& B(uint8_t value) {
        v.push_back(value);
        return *this;
    }
    Bytes& L(int32_t value) {
        uint32_t u = static_cast<uint32_t>(value);
        for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(u >> (8 * i)));
        return *this;
    }
    Bytes& S(const std::string& text) {
        v.insert(v.end(), text.begin(), text.end());
        v.push_back(0);
        return *this;
    }
    Bytes& Raw(const std::vector<uint8_t>& bytes) {
        v.insert(v.end(), bytes.begin(), bytes.end());
        return *this;
    }
};

std::string AsciiOf(const std::wstring& text);
std::wstring WideOf(const std::string& text);
// "03 01 00 ..." for failure messages.
std::string Hex(const std::vector<uint8_t>& bytes);

class BufferStream : public CoreClient::CoreStream {
public:
    bool Clear() override;
    bool PutByte(uint8_t value) override;
    bool PutLong(int32_t value) override;
    bool PutText(const std::wstring& text) override;
    bool GetByte(uint8_t& value) override;
    bool GetLong(int32_t& value) override;
    bool GetText(std::wstring& text) override;
    bool Remaining(int32_t& bytes) override;
    bool AppendAll(CoreClient::CoreStream& other) override;

    Calendar::CByteStream& Bytes() { return m_stream; }
    int Calls() const { return m_calls; }

private:
    Calendar::CByteStream m_stream;
    int m_calls = 0;
};

}  // namespace ClientTest
