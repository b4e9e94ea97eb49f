// The one road of every wrapper to the core: a request is written into the input stream, the
// action runs, and the answer is read from the output stream. What carries the bytes is behind
// two small interfaces, so that the wrappers are the same over COM and over a test's buffers.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ActionStructs.h"

namespace CoreClient {

// One byte stream of the action protocol. Every call answers false when the object failed
// (a failed HRESULT); a read past the end is not a failure, it gives 0 or an empty text.
class CoreStream {
public:
    virtual ~CoreStream() {}
    virtual bool Clear() = 0;
    virtual bool PutByte(uint8_t value) = 0;
    virtual bool PutLong(int32_t value) = 0;
    virtual bool PutText(const std::wstring& text) = 0;
    virtual bool GetByte(uint8_t& value) = 0;
    virtual bool GetLong(int32_t& value) = 0;
    virtual bool GetText(std::wstring& text) = 0;
    // Bytes left to read.
    virtual bool Remaining(int32_t& bytes) = 0;
    // Appends every byte of `other`, whatever its read position.
    virtual bool AppendAll(CoreStream& other) = 0;
};

// The two streams a request travels in, lent for one request.
struct StreamPair {
    CoreStream* in = nullptr;
    CoreStream* out = nullptr;
};

// The started core as the wrappers see it.
class CoreLink {
public:
    virtual ~CoreLink() {}
    // The shared pair, or a fresh pair when the shared one is lent to a request still running
    // (a callback that sends a request while the core pumps messages inside an action). False
    // when no pair could be had.
    virtual bool BorrowStreams(StreamPair& pair) = 0;
    virtual void ReturnStreams(const StreamPair& pair) = 0;
    // False when the call itself failed; the action's status goes to `status`.
    virtual bool Action(int32_t code, CoreStream& in, CoreStream& out, uint32_t& status) = 0;
};

// The link of the started core, or null while it is not ready. Set by the start and the end.
CoreLink* ReadyCoreLink();
void SetReadyCoreLink(CoreLink* link);

// Writes request fields in order; the first failure is kept.
class Request {
public:
    explicit Request(CoreStream& stream) : m_stream(stream) {}
    Request& Byte(uint8_t value) { return Done(m_stream.PutByte(value)); }
    Request& Long(int32_t value) { return Done(m_stream.PutLong(value)); }
    Request& Text(const std::wstring& text) { return Done(m_stream.PutText(text)); }
    // A boolean travels as 1 for True and 0 for anything else.
    Request& Flag(VBool value) { return Byte(value == kTrue ? 1 : 0); }
    // A few flags are sent by a non-zero test instead.
    Request& NonZero(int32_t value) { return Byte(value != 0 ? 1 : 0); }
    Request& Date(int32_t year, uint8_t month, uint8_t day) { return Long(year).Byte(month).Byte(day); }
    Request& Append(CoreStream& bytes) { return Done(m_stream.AppendAll(bytes)); }
    bool Ok() const { return m_ok; }

private:
    Request& Done(bool ok) {
        m_ok = m_ok && ok;
        return *this;
    }
    CoreStream& m_stream;
    bool m_ok = true;
};

// Reads answer fields in order; the first failure is kept.
class Answer {
public:
    explicit Answer(CoreStream& stream) : m_stream(stream) {}
    Answer& Byte(uint8_t& value) { return Done(m_stream.GetByte(value)); }
    Answer& Long(int32_t& value) { return Done(m_stream.GetLong(value)); }
    Answer& Long(uint32_t& value);
    Answer& Text(std::wstring& text) { return Done(m_stream.GetText(text)); }
    // Any non-zero byte is True.
    Answer& Flag(VBool& value);
    // A row count, never more than the bytes left (every row takes at least one).
    Answer& Count(int32_t& count);
    bool Ok() const { return m_ok; }

private:
    Answer& Done(bool ok) {
        m_ok = m_ok && ok;
        return *this;
    }
    CoreStream& m_stream;
    bool m_ok = true;
};

typedef std::function<void(Request&)> RequestWriter;
typedef std::function<void(Answer&)> AnswerReader;

// When the answer is read: on status 0 (every action but two), or only on a failure (the
// hotkey actions that answer their failed rows).
enum class AnswerWhen { OnSuccess, OnFailure };

// The sequence every wrapper shares: 2003 when the core is not ready (nothing touched), clear
// both streams, write, run the action, read. A failed call of the core or of a stream gives
// the client's failure status, never a stale 0. `answerInto` replaces the output stream
// (the caller's own object, cleared first).
ClientStatus CallAction(int32_t code, const RequestWriter& write, const AnswerReader& read,
                        AnswerWhen when = AnswerWhen::OnSuccess, CoreStream* answerInto = nullptr);

}  // namespace CoreClient
