#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <vector>

#include "common/ActionCodes.h"
#include "CAlmacore.h"
#include "LooperScheduler.h"
#include "LooperTasks.h"
#include "FakeLooperCore.h"
#include "TestSupport.h"
#include "TodayCache.h"
#include "platform/Platform.h"

using namespace Calendar;

namespace {
// Records every run: which slot, at which tick, with which interval in its payload.
struct TaskRun {
    uint32_t slot;
    uint32_t tick;
    uint32_t interval;
};
std::vector<TaskRun> g_runs;

uint32_t RecordTask(uint32_t tick, IAlmacore*, CByteStream& payload, void* userData) {
    uint32_t interval = 0;
    payload.GetLong(interval);
    g_runs.push_back({static_cast<uint32_t>(reinterpret_cast<uintptr_t>(userData)), tick, interval});
    return 1;
}
uint32_t RunOnceTask(uint32_t tick, IAlmacore* core, CByteStream& payload, void* userData) {
    RecordTask(tick, core, payload, userData);
    return 0;
}
void* SlotTag(uint32_t slot) { return reinterpret_cast<void*>(static_cast<uintptr_t>(slot)); }

CByteStream Interval(uint32_t ms) {
    CByteStream s;
    s.PutLong(ms);
    return s;
}

// Queues a message as Post does; the rewind stands for the idle pass a real thread takes
// before it sees a message posted to an empty queue.
void Queue(LooperMessageQueue& queue, LooperTaskTable& table, uint32_t slot, uint32_t interval) {
    ASSERT_EQ(kOk, queue.Push(slot, Interval(interval), table.RegistrationOf(slot)));
    queue.Rewind();
}

struct Sweep : ::testing::Test {
    void SetUp() override { g_runs.clear(); }
    void Post(uint32_t slot, uint32_t interval) { Queue(queue, table, slot, interval); }
    LooperTaskTable table;
    LooperMessageQueue queue;
    LooperSweep sweep{queue, table, nullptr};
};
}  // namespace

TEST(LooperTaskTable, StatusesOfRegisterAndUnregister) {
    LooperTaskTable table;
    EXPECT_EQ(kBadLooperSlot, table.Register(0, &RecordTask, nullptr));
    EXPECT_EQ(kBadLooperSlot, table.Register(5, &RecordTask, nullptr));
    EXPECT_EQ(kNoLooperTask, table.Register(2, nullptr, nullptr));
    EXPECT_EQ(kOk, table.Register(4, &RecordTask, nullptr));
    EXPECT_EQ(kLooperSlotTaken, table.Register(4, &RecordTask, nullptr));
    EXPECT_EQ(kLooperSlotTaken, table.Register(0x10004, &RecordTask, nullptr));  // only the low 16 bits count
    EXPECT_EQ(kLooperSlotFree, table.Unregister(3));
    EXPECT_EQ(kBadLooperSlot, table.Unregister(0));
    EXPECT_EQ(kOk, table.Unregister(4));
    EXPECT_EQ(kLooperSlotFree, table.Unregister(4));
    CByteStream payload;
    EXPECT_EQ(0u, table.Dispatch(4, table.RegistrationOf(4), 0, nullptr, payload));
    EXPECT_EQ(0u, table.Dispatch(9, 0, 0, nullptr, payload));
    EXPECT_EQ(kOk, table.Register(4, &RecordTask, nullptr));
    table.ClearAll();
    EXPECT_EQ(0u, table.RegistrationOf(4));
}

TEST(LooperTaskFires, ElapsedTimeAgainstTheInterval) {
    struct Case {
        uint32_t tick, interval;
        bool fires;
    } cases[] = {
        {0, 50, false},   {1, 50, true},     {2, 50, true},      // the trim task: every tick after the first
        {19, 1000, false}, {20, 1000, true}, {21, 1000, false}, {39, 1000, false}, {40, 1000, true},
        {5, 0, false},    {0, 0, false},                          // no interval never acts
        {1, 30, true},    {2, 30, true},                          // shorter than a tick: every tick
        {1, 75, false},   {2, 75, true},     {3, 75, true},      {4, 75, false},  // 100, 150 in; 200 % 75 = 50 out
        {85899340, 1000, true},   // 4294967000 ms, the last second before the counter wraps
        {85899346, 1000, false},  // tick x 50 wraps to 4 ms
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.fires, LooperTaskFires(c.tick, c.interval)) << c.tick << " / " << c.interval;
    }
}

TEST_F(Sweep, AnEmptyQueueWakesEveryMillisecondAndTheTickStands) {
    for (int i = 0; i < 3; ++i) EXPECT_EQ(1u, sweep.RunPass());
    EXPECT_EQ(0u, sweep.Tick());
}

TEST_F(Sweep, ARequeuedMessageRunsOncePerTickWithItsWholePayload) {
    ASSERT_EQ(kOk, table.Register(2, &RecordTask, SlotTag(2)));
    ASSERT_EQ(kOk, table.Register(3, &RunOnceTask, SlotTag(3)));
    Post(2, 1000);
    Post(3, 50);
    for (uint32_t pass = 0; pass < 4; ++pass) EXPECT_EQ(50u, sweep.RunPass()) << pass;
    EXPECT_EQ(4u, sweep.Tick());
    // Slot 3 answered 0 and ran once; slot 2 kept its message and its payload.
    ASSERT_EQ(5u, g_runs.size());
    EXPECT_EQ(3u, g_runs[0].slot);  // newest first
    EXPECT_EQ(50u, g_runs[0].interval);
    for (uint32_t i = 1; i < 5; ++i) {
        EXPECT_EQ(2u, g_runs[i].slot);
        EXPECT_EQ(i - 1, g_runs[i].tick);
        EXPECT_EQ(1000u, g_runs[i].interval);
    }
    EXPECT_EQ(1u, queue.Count());
}

TEST_F(Sweep, PausesAfterTenMessagesAndCountsThePausesIntoTheTick) {
    for (uint32_t slot = 1; slot <= 4; ++slot) ASSERT_EQ(kOk, table.Register(slot, &RecordTask, SlotTag(slot)));
    for (int i = 0; i < 12; ++i) Post(1 + i % 4, 50);
    // 12 messages per tick, a pause after every 10 messages since the last pause.
    std::vector<uint32_t> sleeps;
    while (sweep.Tick() < 5) sleeps.push_back(sweep.RunPass());
    // Tick 4 runs messages 49..60: a pause after message 50 and another after 60.
    std::vector<uint32_t> expected = {5, 45, 5, 45, 5, 45, 5, 45, 5, 5, 40};
    EXPECT_EQ(expected, sleeps);
    std::map<uint32_t, int> runsPerTick;
    for (const TaskRun& run : g_runs) ++runsPerTick[run.tick];
    for (uint32_t tick = 0; tick < 5; ++tick) EXPECT_EQ(12, runsPerTick[tick]) << tick;
}

TEST_F(Sweep, AMessageOfAnEarlierRegistrationIsDroppedNotRun) {
    ASSERT_EQ(kOk, table.Register(3, &RecordTask, SlotTag(3)));
    Post(3, 50);
    ASSERT_EQ(kOk, table.Unregister(3));
    ASSERT_EQ(kOk, table.Register(3, &RecordTask, SlotTag(3)));
    Post(3, 60);
    sweep.RunPass();
    sweep.RunPass();
    ASSERT_EQ(2u, g_runs.size());
    EXPECT_EQ(60u, g_runs[0].interval);
    EXPECT_EQ(60u, g_runs[1].interval);
    EXPECT_EQ(1u, queue.Count());
}

TEST(LooperMessageQueue, DropKeepsASweepInStep) {
    LooperMessageQueue queue;
    CByteStream payload;
    uint16_t id = 0;
    uint32_t registration = 0;
    for (uint32_t slot : {1u, 2u, 1u, 3u}) ASSERT_EQ(kOk, queue.Push(slot, Interval(slot), 0));
    EXPECT_EQ(kBadLooperSlot, queue.Push(0x10000, Interval(1), 0));
    queue.Rewind();
    ASSERT_EQ(kOk, queue.Pop(id, payload, registration));
    EXPECT_EQ(3u, id);
    queue.Drop(1);  // the cursor's node and one behind it
    ASSERT_EQ(kOk, queue.Pop(id, payload, registration));
    EXPECT_EQ(2u, id);
    EXPECT_EQ(kLooperSweepOver, queue.Pop(id, payload, registration));
    EXPECT_EQ(0u, queue.Count());

    // A node pushed during a sweep stands before the cursor; dropping it must hand its place on.
    ASSERT_EQ(kOk, queue.Push(1, Interval(1), 0));
    queue.Rewind();
    ASSERT_EQ(kOk, queue.Push(2, Interval(2), 0));
    queue.Drop(2);
    ASSERT_EQ(kOk, queue.Pop(id, payload, registration));
    EXPECT_EQ(1u, id);
    EXPECT_EQ(kLooperSweepOver, queue.Pop(id, payload, registration));
}

// The today cache is set back a day to stand for a local date that moved on: the task sees it
// at its next check and only then.
TEST(DateChangeTask, ChecksOnceASecondAndPostsOnlyWhenTheDateMoved) {
    TestSupport::FakeLooperCore core("");
    ASSERT_EQ(kOk, core.RegisterLooperTask(kDateChangeSlot, &DateChangeTask, nullptr));
    ASSERT_EQ(kOk, core.PostLooperMessage(kDateChangeSlot, Interval(kDateChangeIntervalMs)));
    LooperSweep& sweep = core.sweep;
    CTodayCache& today = CTodayCache::Instance();
    today.Changed();  // the real date, whatever an earlier test left behind
    auto moveTheDateOn = [&today] { today.SetForTesting(today.YearSince1900() - 1, today.Month0(), today.Day()); };

    moveTheDateOn();
    while (sweep.Tick() < 20) sweep.RunPass();
    EXPECT_TRUE(core.events.empty());  // ticks 0-19: not checked yet
    sweep.RunPass();                   // tick 20: one second has passed
    EXPECT_EQ(std::vector<int32_t>{DateChanged}, core.events);

    while (sweep.Tick() < 30) sweep.RunPass();
    moveTheDateOn();
    while (sweep.Tick() < 40) sweep.RunPass();
    EXPECT_EQ(1u, core.events.size());  // a change between checks waits for the next one
    sweep.RunPass();
    EXPECT_EQ(2u, core.events.size());
    while (sweep.Tick() < 61) sweep.RunPass();
    EXPECT_EQ(2u, core.events.size());  // tick 60: the same day is not news twice
}

#ifndef _WIN32
TEST(TrimWorkingSetTask, TrimsOnEveryTickAfterTheFirst) {
    LooperTaskTable table;
    LooperMessageQueue queue;
    LooperSweep sweep(queue, table, nullptr);
    ASSERT_EQ(kOk, table.Register(kTrimWorkingSetSlot, &TrimWorkingSetTask, nullptr));
    Queue(queue, table, kTrimWorkingSetSlot, kTrimIntervalMs);
    uint32_t before = Platform::TrimWorkingSetCountForTesting();
    for (int i = 0; i < 5; ++i) sweep.RunPass();
    EXPECT_EQ(before + 4, Platform::TrimWorkingSetCountForTesting());
}
#endif

namespace {
// Runs on the scheduler thread: counts its runs and remembers their ticks.
std::atomic<int> g_threadRuns{0};
std::atomic<uint32_t> g_threadTicks[4];
uint32_t ThreadTask(uint32_t tick, IAlmacore*, CByteStream&, void*) {
    int n = g_threadRuns++;
    if (n < 4) g_threadTicks[n] = tick;
    return n < 3 ? 1 : 0;  // four runs, then the message goes
}
bool WaitForRuns(int count) {
    for (int i = 0; i < 2000 && g_threadRuns < count; ++i) Platform::SleepMilliseconds(5);
    return g_threadRuns >= count;
}
}  // namespace

TEST(LooperScheduler, RunsItsThreadAndStopsCleanly) {
    LooperScheduler scheduler;
    LooperTaskTable table;
    IAlmacore* core = &CAlmacore::Instance();
    EXPECT_EQ(kSchedulerNotStarted, scheduler.Post(1, Interval(50)));
    EXPECT_EQ(kSchedulerNoCore, scheduler.Start(nullptr, &table));
    EXPECT_EQ(kSchedulerNoTaskTable, scheduler.Start(core, nullptr));
    ASSERT_EQ(kOk, table.Register(1, &ThreadTask, nullptr));

    for (int round = 0; round < 2; ++round) {
        g_threadRuns = 0;
        ASSERT_EQ(kOk, scheduler.Start(core, &table));
        EXPECT_EQ(kSchedulerStarted, scheduler.Start(core, &table));
        EXPECT_EQ(kBadLooperSlot, scheduler.Post(0, Interval(50)));
        ASSERT_EQ(kOk, scheduler.Post(1, Interval(50)));
        ASSERT_TRUE(WaitForRuns(4));
        // A re-queued message runs once per tick, and every new thread starts at tick 0.
        for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(i, g_threadTicks[i]) << round;
        ASSERT_EQ(kOk, scheduler.Post(1, Interval(50)));
        scheduler.Stop();
        EXPECT_FALSE(scheduler.IsStarted());
        EXPECT_EQ(0u, scheduler.QueuedCount());
        EXPECT_EQ(kSchedulerNotStarted, scheduler.Post(1, Interval(50)));
    }
    scheduler.Stop();  // a second stop does nothing
}

#ifndef _WIN32
namespace {
std::mutex g_tickLock;
std::vector<uint32_t> g_slotTicks;
uint32_t TickRecordingTask(uint32_t tick, IAlmacore*, CByteStream&, void*) {
    std::lock_guard<std::mutex> hold(g_tickLock);
    g_slotTicks.push_back(tick);
    return 1;
}
}  // namespace

TEST(CoreLooperSlots, SwitchingATaskOffAndOnLeavesOneMessage) {
    TestSupport::ScratchFolder folder;
    TestSupport::InstallShippedData(folder.path());
    Platform::OverrideExecutablePathForTesting(folder / "Velmora.exe");
    CAlmacore& core = CAlmacore::Instance();
    ASSERT_EQ(kOk, core.Initialize(0x1234, "Velmora", [](int32_t, CByteStream&) -> uint32_t { return 0; }));
    g_slotTicks.clear();
    // Start-up took slot 4 for the date check.
    EXPECT_EQ(kLooperSlotTaken, core.RegisterLooperTask(kDateChangeSlot, &TickRecordingTask, nullptr));
    ASSERT_EQ(kOk, core.RegisterLooperTask(2, &TickRecordingTask, nullptr));
    ASSERT_EQ(kOk, core.PostLooperMessage(2, Interval(50)));
    ASSERT_EQ(kOk, core.UnregisterLooperTask(2));
    ASSERT_EQ(kOk, core.RegisterLooperTask(2, &TickRecordingTask, nullptr));
    ASSERT_EQ(kOk, core.PostLooperMessage(2, Interval(50)));
    for (int i = 0; i < 2000; ++i) {
        {
            std::lock_guard<std::mutex> hold(g_tickLock);
            if (g_slotTicks.size() >= 6) break;
        }
        Platform::SleepMilliseconds(5);
    }
    core.Finalize();
    // Two messages of the slot would run twice in some tick.
    std::lock_guard<std::mutex> hold(g_tickLock);
    ASSERT_GE(g_slotTicks.size(), 6u);
    for (size_t i = 1; i < g_slotTicks.size(); ++i) EXPECT_LT(g_slotTicks[i - 1], g_slotTicks[i]);
    EXPECT_EQ(kLooperSlotFree, LooperTaskTable::Instance().Unregister(kDateChangeSlot));  // emptied at stop
    Platform::OverrideExecutablePathForTesting("");
}
#endif
