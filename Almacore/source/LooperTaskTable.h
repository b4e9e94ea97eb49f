// The scheduler's task table: four slots, each holding a periodic task and its user data.
#pragma once
#include <cstdint>

#include "AutoLock.h"
#include "CAlmacore.h"
#include "common/Statuses.h"

namespace Calendar {

class LooperTaskTable {
public:
    static const uint32_t kFirstSlot = 1;
    static const uint32_t kLastSlot = 4;

    static LooperTaskTable& Instance();
    LooperTaskTable();

    Status Register(uint32_t slot, LooperTaskProc task, void* userData);
    Status Unregister(uint32_t slot);
    // Runs the slot's task under the table lock, so a slot never changes while its task runs.
    // A message carries the registration it was posted for: one left over from an earlier
    // registration of the slot finds no task (0) and is dropped.
    uint32_t Dispatch(uint32_t slot, uint32_t registration, uint32_t tick, IAlmacore* core, CByteStream& payload);
    void ClearAll();

    // Which registration of the slot is current (0 when the slot is free or invalid); a
    // message posted now is stamped with it.
    uint32_t RegistrationOf(uint32_t slot);

private:
    struct Entry {
        LooperTaskProc task;
        void* userData;
        uint32_t registration;
    };
    static bool IsValidSlot(uint32_t slot);

    CCritSection m_lock;
    Entry m_entries[kLastSlot + 1];  // index 0 is never used
    uint32_t m_registrations;        // counts every Register, so stamps never repeat
};

}  // namespace Calendar
