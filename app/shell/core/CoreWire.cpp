/*
 * Runs each action as one sequence over borrowed streams: clear, write, call, read. The published
 * link decides whether a request can run at all, and a scoped loan returns the streams on every
 * way out. Stream failures gather in the request or answer and are checked once after its fields.
 */
#include "CoreWire.h"

#include "ErrCodes.h"

namespace CoreClient {

namespace {
CoreLink* g_readyLink = nullptr;

// Lends a pair of streams for the length of one request.
class StreamLoan {
public:
    // Members are initialised in declaration order, so m_pair must stay declared before
    // m_borrowed: BorrowStreams fills it.
    explicit StreamLoan(CoreLink& link) : m_link(link), m_borrowed(link.BorrowStreams(m_pair)) {}
    ~StreamLoan() {
        if (m_borrowed) m_link.ReturnStreams(m_pair);
    }
    StreamLoan(const StreamLoan&) = delete;
    StreamLoan& operator=(const StreamLoan&) = delete;
    bool Borrowed() const { return m_borrowed; }
    const StreamPair& Pair() const { return m_pair; }

private:
    CoreLink& m_link;
    StreamPair m_pair;
    bool m_borrowed;
};
}  // namespace

CoreLink* ReadyCoreLink() { return g_readyLink; }
void SetReadyCoreLink(CoreLink* link) { g_readyLink = link; }

Answer& Answer::Long(uint32_t& value) {
    int32_t read = static_cast<int32_t>(value);
    Long(read);
    value = static_cast<uint32_t>(read);
    return *this;
}

Answer& Answer::Flag(VBool& value) {
    uint8_t byte = 0;
    Byte(byte);
    value = byte != 0 ? kTrue : kFalse;
    return *this;
}

Answer& Answer::Count(int32_t& count) {
    count = 0;
    Long(count);
    int32_t remaining = 0;
    Done(m_stream.Remaining(remaining));
    if (count < 0 || !m_ok) count = 0;
    // With 12 bytes left a count of 1000 becomes 12, and -1 has already become 0, which bounds the
    // caller's row loop.
    if (count > remaining) count = remaining;
    return *this;
}

ClientStatus CallAction(int32_t code, const RequestWriter& write, const AnswerReader& read, AnswerWhen when,
                        CoreStream* answerInto) {
    CoreLink* link = ReadyCoreLink();
    if (!link) return kCoreNotReady;
    StreamLoan loan(*link);
    if (!loan.Borrowed()) return kClientFailure;
    CoreStream& in = *loan.Pair().in;
    // The loan is needed even with the caller's own output object, because the request still
    // travels in the borrowed input stream.
    CoreStream& out = answerInto ? *answerInto : *loan.Pair().out;
    if (!in.Clear() || !out.Clear()) return kClientFailure;
    Request request(in);
    if (write) write(request);
    if (!request.Ok()) return kClientFailure;
    uint32_t status = kClientFailure;
    if (!link->Action(code, in, out, status)) return kClientFailure;
    bool answered = when == AnswerWhen::OnSuccess ? status == 0 : status != 0;
    if (!answered || !read) return status;
    Answer answer(out);
    read(answer);
    // A broken answer replaces the action's own status, even a non-zero one.
    return answer.Ok() ? status : kClientFailure;
}

}  // namespace CoreClient
