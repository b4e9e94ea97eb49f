// A stand-in core for the settings dialog's records: it keeps one stored display status and
// configuration, answers the current or the default ones, records what was sent (and with
// which preview flag), parses the two rule texts as the core does for well-formed input, and
// keeps byte files in memory.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "ActionStructs.h"
#include "CoreWire.h"
#include "WireBytes.h"

namespace SettingsTest {

struct SentDisplayStatus {
    bool preview;
    CoreClient::DisplayStatus status;
};

class FakeSettingsCore : public CoreClient::CoreLink {
public:
    FakeSettingsCore();
    ~FakeSettingsCore() override;

    bool BorrowStreams(CoreClient::StreamPair& pair) override;
    void ReturnStreams(const CoreClient::StreamPair& pair) override;
    bool Action(int32_t code, CoreClient::CoreStream& in, CoreClient::CoreStream& out, uint32_t& status) override;

    CoreClient::DisplayStatus stored{}, defaults{};
    CoreClient::AppConfig storedConfig{}, defaultConfig{};
    std::vector<SentDisplayStatus> sentStatus;
    std::vector<CoreClient::AppConfig> sentConfig;
    std::map<std::wstring, std::vector<uint8_t>> files;
    std::vector<int32_t> codes;  // every action in order
    // Statuses a given action answers instead of 0.
    std::map<int32_t, uint32_t> failing;

private:
    ClientTest::BufferStream m_in, m_out;
};

// A display status and configuration as a fresh install holds them.
CoreClient::DisplayStatus SampleDisplayStatus();
CoreClient::AppConfig SampleAppConfig();

}  // namespace SettingsTest
