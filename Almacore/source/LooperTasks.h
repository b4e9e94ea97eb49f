// The two periodic tasks of the core and the rule that says when a task acts.
#pragma once
#include <cstdint>

#include "CAlmacore.h"

namespace Calendar {

enum LooperSlot : uint32_t {
    kTrimWorkingSetSlot = 3,
    kDateChangeSlot = 4,
};

const uint32_t kTrimIntervalMs = 50;
const uint32_t kDateChangeIntervalMs = 1000;

// A task acts once every interval after the first: the tick's elapsed time (tick x 50 ms,
// unsigned 32-bit) has passed at least one interval and lies within the 50 ms after a multiple
// of it. An interval of 0 never acts.
bool LooperTaskFires(uint32_t tick, uint32_t intervalMs);

// Slot 3, payload L 50: trims the process's working set on every tick after the first.
uint32_t TrimWorkingSetTask(uint32_t tick, IAlmacore* core, CByteStream& payload, void* userData);
// Slot 4, payload L 1000: raises DateChanged once a second check finds that the local date has
// moved on (the today cache of the reckoning, used only on the scheduler thread).
uint32_t DateChangeTask(uint32_t tick, IAlmacore* core, CByteStream& payload, void* userData);

// What start-up and shut-down do about the date-change task.
Status StartDateChangeTask(IAlmacore& core);
void StopDateChangeTask(IAlmacore& core);

}  // namespace Calendar
