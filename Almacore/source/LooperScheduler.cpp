/*
 * Runs queued messages on one worker thread, which calls RunPass in a loop and sleeps for as long
 * as it answers. A pass pops messages, dispatches each through the task table and pushes back
 * those whose task returned nonzero. Post works only between Start and Stop.
 */
#include "LooperScheduler.h"

#include <system_error>

#include "platform/Platform.h"

namespace Calendar {

uint32_t LooperSweep::Pause() {
    m_processed = 0;
    ++m_pauses;
    return kPauseMs;
}

// With 25 messages, two passes run ten each and answer 5 ms; the third runs five, ends the sweep
// and answers 50 - 10 = 40 ms. Those five stay counted, so the next sweep pauses five messages
// earlier.
uint32_t LooperSweep::RunPass() {
    uint32_t start = m_processed;
    if (m_processed >= kMessagesBeforePause) return Pause();
    uint16_t id = 0;
    uint32_t registration = 0;
    while (m_queue.Pop(id, m_payload, registration) == kOk) {
        if (m_table.Dispatch(id, registration, m_tick, m_core, m_payload) != 0) {
            m_payload.SetOffset(0);
            m_queue.Push(id, m_payload, registration);  // a failed re-queue only ends that task
        }
        if (++m_processed >= kMessagesBeforePause) return Pause();
    }
    m_queue.Rewind();
    // The pause count matters with exactly ten messages: the pass after the pause finds none left,
    // yet the tick must still advance.
    if (m_processed == start && m_pauses == 0) return kIdleMs;  // nothing queued: the tick stands
    // The pauses of this tick count into its 50 ms.
    uint32_t paused = kPauseMs * m_pauses;
    ++m_tick;
    m_pauses = 0;
    // From ten pauses on, nothing of the tick is left to sleep.
    return paused < kTickMs ? kTickMs - paused : 0;
}

LooperScheduler& LooperScheduler::Instance() {
    static LooperScheduler scheduler;
    return scheduler;
}

Status LooperScheduler::Start(IAlmacore* core, LooperTaskTable* table) {
    if (m_started) return kSchedulerStarted;
    m_queue.Clear();
    m_core = core;
    if (!core) return kSchedulerNoCore;
    m_table = table;
    if (!table) return kSchedulerNoTaskTable;
    if (m_thread.joinable()) return kLooperThreadExists;
    {
        // Stop leaves the flag set, so without this reset a restarted thread would end after its
        // first pass.
        CAutoLock hold(m_stopLock);
        m_stopRequested = false;
    }
    try {
        m_thread = std::thread(&LooperScheduler::ThreadMain, this);
    } catch (const std::system_error& error) {
        return error.code().value() ? static_cast<Status>(error.code().value()) : kGenericFailure;
    } catch (...) {
        return kGenericFailure;
    }
    m_started = true;
    return kOk;
}

void LooperScheduler::Stop() {
    if (!m_started) return;
    {
        CAutoLock hold(m_stopLock);
        m_stopRequested = true;
    }
    // The thread uses the core, the table and the queue, so it must have ended before they are let
    // go; afterwards no task can re-queue a message behind Clear.
    if (m_thread.joinable()) m_thread.join();
    m_started = false;
    m_core = nullptr;
    m_table = nullptr;
    m_queue.Clear();
}

Status LooperScheduler::Post(uint32_t slot, const CByteStream& payload) {
    if (!m_started) return kSchedulerNotStarted;
    return m_queue.Push(slot, payload, m_table->RegistrationOf(slot));
}

bool LooperScheduler::StopRequested() {
    CAutoLock hold(m_stopLock);
    return m_stopRequested;
}

void LooperScheduler::ThreadMain() {
    if (!m_core || !m_table) return;
    // Nothing may escape a thread; a pass that ran out of memory is simply tried again.
    LooperSweep sweep(m_queue, *m_table, m_core);
    for (;;) {
        uint32_t sleepMs = LooperSweep::kIdleMs;
        try {
            sleepMs = sweep.RunPass();
        } catch (...) {
        }
        if (sleepMs) Platform::SleepMilliseconds(sleepMs);
        if (StopRequested()) return;
    }
}

}  // namespace Calendar
