/*
 * Maps slot numbers to task functions under one lock. Register stamps a slot with a fresh
 * registration number, messages carry that stamp, and Dispatch runs the task only while the two
 * still match. Emptying a slot leaves the counter alone, so the next registration gets another
 * stamp.
 */
#include "LooperTaskTable.h"

namespace Calendar {

LooperTaskTable& LooperTaskTable::Instance() {
    static LooperTaskTable table;
    return table;
}

LooperTaskTable::LooperTaskTable() : m_entries(), m_registrations(0) {}

// Only the low 16 bits name the slot, so 0x10003 is slot 3.
bool LooperTaskTable::IsValidSlot(uint32_t slot) {
    uint32_t index = slot & 0xFFFF;
    return index >= kFirstSlot && index <= kLastSlot;
}

Status LooperTaskTable::Register(uint32_t slot, LooperTaskProc task, void* userData) {
    if (!IsValidSlot(slot)) return kBadLooperSlot;
    if (!task) return kNoLooperTask;
    CAutoLock hold(m_lock);
    Entry& entry = m_entries[slot & 0xFFFF];
    if (entry.task) return kLooperSlotTaken;
    // Zero stands for a free slot, so the counter skips it when it wraps.
    if (++m_registrations == 0) ++m_registrations;
    entry.task = task;
    entry.userData = userData;
    entry.registration = m_registrations;
    return kOk;
}

Status LooperTaskTable::Unregister(uint32_t slot) {
    if (!IsValidSlot(slot)) return kBadLooperSlot;
    // Waits for a task running on another thread, since Dispatch holds this lock throughout the
    // call.
    CAutoLock hold(m_lock);
    Entry& entry = m_entries[slot & 0xFFFF];
    if (!entry.task) return kLooperSlotFree;
    entry = Entry();
    return kOk;
}

uint32_t LooperTaskTable::Dispatch(uint32_t slot, uint32_t registration, uint32_t tick, IAlmacore* core,
                                   CByteStream& payload) {
    if (!IsValidSlot(slot)) return 0;
    CAutoLock hold(m_lock);
    const Entry& entry = m_entries[slot & 0xFFFF];
    if (!entry.task || entry.registration != registration) return 0;
    return entry.task(tick, core, payload, entry.userData);
}

void LooperTaskTable::ClearAll() {
    CAutoLock hold(m_lock);
    for (Entry& entry : m_entries) entry = Entry();
}

// A message stamped 0 never runs, even if the slot is filled before the sweep reaches it.
uint32_t LooperTaskTable::RegistrationOf(uint32_t slot) {
    if (!IsValidSlot(slot)) return 0;
    CAutoLock hold(m_lock);
    return m_entries[slot & 0xFFFF].registration;
}

}  // namespace Calendar
