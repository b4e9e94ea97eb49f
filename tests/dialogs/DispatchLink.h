// The core client's wrappers on the core's own dispatcher, in this process, over a program
// folder the test prepares itself: texts travel as GBK bytes (the core's code page), as they do
// through COM under code page 936. Counts the requests by action code, and can make one action
// fail.
#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "CoreWire.h"
#include "StartedCore.h"

namespace FestaTest {

// Texts travel as GBK through the month view tests' stream over the core's byte stream.
using MonthTest::GbkOf;
using MonthTest::GbkStream;
using MonthTest::WideOfGbk;

// Can the text be written in GBK without loss?
bool StorableInGbk(const std::wstring& text);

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
