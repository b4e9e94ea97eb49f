// The core's one worker thread: it sweeps the message queue and runs each message's task, with
// a tick of about 50 ms while messages are queued.
#pragma once
#include <atomic>
#include <cstdint>
#include <thread>

#include "AutoLock.h"
#include "CAlmacore.h"
#include "LooperMessageQueue.h"
#include "LooperTaskTable.h"

namespace Calendar {

// One pass of the scheduler thread over its queue, kept apart from the thread so that the
// ticks, pauses and re-queueing can be stepped through without sleeping.
class LooperSweep {
public:
    static const uint32_t kTickMs = 50;
    static const uint32_t kMessagesBeforePause = 10;
    static const uint32_t kPauseMs = 5;
    static const uint32_t kIdleMs = 1;

    LooperSweep(LooperMessageQueue& queue, LooperTaskTable& table, IAlmacore* core)
        : m_queue(queue), m_table(table), m_core(core), m_tick(0), m_processed(0), m_pauses(0) {}

    // Runs messages until the sweep is over or ten have run since the last pause; answers how
    // long the thread sleeps before the next pass (0: not at all).
    uint32_t RunPass();
    uint32_t Tick() const { return m_tick; }

private:
    uint32_t Pause();

    LooperMessageQueue& m_queue;
    LooperTaskTable& m_table;
    IAlmacore* m_core;
    uint32_t m_tick;
    uint32_t m_processed;  // messages since the last pause
    uint32_t m_pauses;     // pauses since the last tick
    CByteStream m_payload;
};

class LooperScheduler {
public:
    static LooperScheduler& Instance();
    LooperScheduler() : m_started(false), m_core(nullptr), m_table(nullptr), m_stopRequested(false) {}
    ~LooperScheduler() { Stop(); }
    LooperScheduler(const LooperScheduler&) = delete;
    LooperScheduler& operator=(const LooperScheduler&) = delete;

    Status Start(IAlmacore* core, LooperTaskTable* table);
    // Returns only after the thread has ended; the queue is empty afterwards.
    void Stop();
    Status Post(uint32_t slot, const CByteStream& payload);
    // Forgets the queued messages of a slot whose task was unregistered.
    void DropMessages(uint32_t slot) { m_queue.Drop(slot); }

    bool IsStarted() const { return m_started; }
    size_t QueuedCount() { return m_queue.Count(); }

private:
    void ThreadMain();
    bool StopRequested();

    std::atomic<bool> m_started;
    LooperMessageQueue m_queue;
    IAlmacore* m_core;
    LooperTaskTable* m_table;
    std::thread m_thread;

    CCritSection m_stopLock;
    bool m_stopRequested;
};

}  // namespace Calendar
