// The core client's wrappers on the core's own dispatcher, in this process: texts travel as
// GBK bytes (the core's code page), as they do through COM under code page 936. Counts the
// requests by action code, and can make one action fail.
#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "CoreWire.h"
#include "common/ByteStream.h"

namespace FestaTest {

std::string GbkOf(const std::wstring& text);
std::wstring WideOfGbk(const std::string& bytes);
// Can the text be written in GBK without loss?
bool StorableInGbk(const std::wstring& text);

class GbkStream : public CoreClient::CoreStream {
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

private:
    Calendar::CByteStream m_stream;
};

class DispatchLink : public CoreClient::CoreLink {
public:
    DispatchLink() { CoreClient::SetReadyCoreLink(this); }
    ~DispatchLink() override { CoreClient::SetReadyCoreLink(nullptr); }

    bool BorrowStreams(CoreClient::StreamPair& pair) override;
    void ReturnStreams(const CoreClient::StreamPair& pair) override;
    bool Action(int32_t code, CoreClient::CoreStream& in, CoreClient::CoreStream& out, uint32_t& status) override;

    std::map<int32_t, int> calls;
    // The action that answers `failStatus` instead of running (0: none).
    int32_t failCode = 0;
    uint32_t failStatus = 0;

private:
    GbkStream m_in, m_out;
    bool m_lent = false;
};

}  // namespace FestaTest
