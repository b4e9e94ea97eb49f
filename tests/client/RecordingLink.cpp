/*
 * Lends its shared pair to the first borrower and new streams to requests nested inside it, then
 * records each action and plays the armed answer.
 */
#include "RecordingLink.h"

namespace ClientTest {

bool RecordingLink::BorrowStreams(CoreClient::StreamPair& pair) {
    if (!m_lent) {
        m_lent = true;
        pair.in = &sharedIn;
        pair.out = &sharedOut;
    } else {
        pair.in = new BufferStream;
        pair.out = new BufferStream;
    }
    return true;
}

void RecordingLink::ReturnStreams(const CoreClient::StreamPair& pair) {
    // The input stream alone identifies the pair; any other pair came from new and is deleted
    // here.
    if (pair.in == &sharedIn) {
        m_lent = false;
        return;
    }
    delete pair.in;
    delete pair.out;
}

bool RecordingLink::Action(int32_t code, CoreClient::CoreStream& in, CoreClient::CoreStream& out, uint32_t& status) {
    BufferStream* request = dynamic_cast<BufferStream*>(&in);
    BufferStream* answer = dynamic_cast<BufferStream*>(&out);
    if (!request || !answer) return false;
    RecordedCall call;
    call.code = code;
    call.request = request->Bytes().Bytes();
    call.outputSizeBefore = answer->Bytes().Size();
    call.sharedPair = request == &sharedIn;
    // Status and answer are taken before the callback, which may call Arm for its own request.
    uint32_t canned = m_status;
    std::vector<uint8_t> bytes = m_answer;
    if (duringNextAction) {
        std::function<void()> nested;
        // Cleared before it runs, so a nested action does not repeat it.
        nested.swap(duringNextAction);
        nested();
    }
    calls.push_back(call);
    for (uint8_t b : bytes) answer->Bytes().PutByte(b);
    status = canned;
    return true;
}

}  // namespace ClientTest
