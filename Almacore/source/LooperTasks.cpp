/*
 * Turns scheduler ticks into intervals for two tasks that read their interval from their own
 * message. Both ask to stay queued whether they acted or not, so unregistering the slot is what
 * ends them.
 */
#include "LooperTasks.h"

#include "common/ActionCodes.h"
#include "LooperScheduler.h"
#include "TodayCache.h"
#include "platform/Platform.h"

namespace Calendar {

// For 1000 ms, tick 20 fires (1000 / 1000 = 1, remainder 0), tick 21 does not (remainder 50), and
// tick 40 is next.
bool LooperTaskFires(uint32_t tick, uint32_t intervalMs) {
    if (intervalMs == 0) return false;
    uint32_t elapsed = tick * LooperSweep::kTickMs;
    return elapsed / intervalMs >= 1 && elapsed % intervalMs < LooperSweep::kTickMs;
}

namespace {
// Rewinds first, because the same payload comes round again on every tick.
uint32_t IntervalOf(CByteStream& payload) {
    uint32_t interval = 0;
    payload.SetOffset(0);
    payload.GetLong(interval);
    return interval;
}

// Both tasks keep their message queued until their slot is unregistered.
const uint32_t kStayQueued = 0xFFFFFFFFu;
}  // namespace

uint32_t TrimWorkingSetTask(uint32_t tick, IAlmacore*, CByteStream& payload, void*) {
    if (LooperTaskFires(tick, IntervalOf(payload))) Platform::TrimWorkingSet();
    return kStayQueued;
}

uint32_t DateChangeTask(uint32_t tick, IAlmacore* core, CByteStream& payload, void*) {
    if (!LooperTaskFires(tick, IntervalOf(payload))) return kStayQueued;
    if (CTodayCache::Instance().Changed() && core) core->PostEvent(DateChanged, CByteStream());  // nobody to tell of a failure
    return kStayQueued;
}

Status StartDateChangeTask(IAlmacore& core) {
    // Registering comes first: a message posted to a free slot would carry stamp 0 and be dropped.
    Status status = core.RegisterLooperTask(kDateChangeSlot, &DateChangeTask, nullptr);
    if (status != kOk) return status;
    CByteStream interval;
    interval.PutLong(kDateChangeIntervalMs);
    return core.PostLooperMessage(kDateChangeSlot, interval);
}

void StopDateChangeTask(IAlmacore& core) { core.UnregisterLooperTask(kDateChangeSlot); }

}  // namespace Calendar
