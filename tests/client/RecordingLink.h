// A stand-in for the started core over plain buffers: records each request and plays a canned
// answer. Requests sent while the shared pair is lent get a fresh pair, as over COM.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "CoreWire.h"
#include "WireBytes.h"

namespace ClientTest {

struct RecordedCall {
    int32_t code = 0;
    std::vector<uint8_t> request;
    uint32_t outputSizeBefore = 0;  // the answer stream as the action found it
    bool sharedPair = false;
};

class RecordingLink : public CoreClient::CoreLink {
public:
    void Arm(uint32_t status, const std::vector<uint8_t>& answer) {
        m_status = status;
        m_answer = answer;
    }
    // Runs inside the next action, before it answers (a callback pumped by the core).
    std::function<void()> duringNextAction;

    bool BorrowStreams(CoreClient::StreamPair& pair) override;
    void ReturnStreams(const CoreClient::StreamPair& pair) override;
    bool Action(int32_t code, CoreClient::CoreStream& in, CoreClient::CoreStream& out, uint32_t& status) override;

    std::vector<RecordedCall> calls;
    BufferStream sharedIn, sharedOut;

private:
    uint32_t m_status = 0;
    std::vector<uint8_t> m_answer;
    bool m_lent = false;
};

}  // namespace ClientTest
