// The core object's scheduler slots: they forward to the process's task table and scheduler.
#include "CAlmacore.h"
#include "CoreServices.h"
#include "LooperScheduler.h"
#include "LooperTaskTable.h"

namespace Calendar {

Status CAlmacore::RegisterLooperTask(uint32_t slot, LooperTaskProc task, void* userData) {
    if (!m_initialized) return kNotInitialized;
    return LooperTaskTable::Instance().Register(slot, task, userData);
}

Status CAlmacore::UnregisterLooperTask(uint32_t slot) {
    if (!m_initialized) return kNotInitialized;
    Status status = LooperTaskTable::Instance().Unregister(slot);
    // Its queued messages go too: switching a task off and on again within one tick must not
    // leave two messages of the slot running.
    LooperScheduler::Instance().DropMessages(slot);
    return status;
}

Status CAlmacore::PostLooperMessage(uint32_t slot, const CByteStream& stream) {
    if (!m_initialized) return kNotInitialized;
    return LooperScheduler::Instance().Post(slot, stream);
}

Status StartScheduler(CAlmacore& core) { return LooperScheduler::Instance().Start(&core, &LooperTaskTable::Instance()); }

void StopScheduler() {
    LooperScheduler::Instance().Stop();
    LooperTaskTable::Instance().ClearAll();
}

}  // namespace Calendar
