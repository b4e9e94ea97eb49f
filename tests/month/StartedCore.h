// The real core, started in this process on a scratch program folder (the platform's fake host
// window), reached by the client's wrappers through a link that records every request. Texts
// travel in GBK as they do between the programs.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "CAlmacore.h"
#include "CoreWire.h"
#include "TestSupport.h"

namespace MonthTest {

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

std::string GbkOf(const std::wstring& text);
std::wstring WideOfGbk(const std::string& text);

class StartedCore : public CoreClient::CoreLink {
public:
    StartedCore();
    ~StartedCore() override;
    bool Started() const { return m_started; }

    bool BorrowStreams(CoreClient::StreamPair& pair) override;
    void ReturnStreams(const CoreClient::StreamPair& pair) override;
    bool Action(int32_t code, CoreClient::CoreStream& in, CoreClient::CoreStream& out, uint32_t& status) override;

    // The codes of the requests since the last call, in order; a code forced to fail.
    std::vector<int32_t> TakeCodes();
    void FailCode(int32_t code, uint32_t status) { m_failures[code] = status; }
    void ClearFailures() { m_failures.clear(); }

private:
    TestSupport::ScratchFolder m_folder;
    Calendar::CAlmacore& m_core = Calendar::CAlmacore::Instance();
    bool m_started = false;
    GbkStream m_in, m_out;
    bool m_lent = false;
    std::vector<int32_t> m_codes;
    std::map<int32_t, uint32_t> m_failures;
};

// Applies a priority chain and the relay-first flag as the display status does; the enable
// list is the grid's own to apply.
uint32_t ApplyDisplay(const std::wstring& rule, const std::wstring& enableList, bool relayFirst);

}  // namespace MonthTest
