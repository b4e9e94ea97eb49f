// The core object's scheduler slots; the scheduler itself is not built yet.
#include "CAlmacore.h"
#include "CoreServices.h"

namespace Calendar {

Status CAlmacore::RegisterLooperTask(uint32_t, LooperTaskProc, void*) {
    if (!m_initialized) return kNotInitialized;
    return kGenericFailure;
}

Status CAlmacore::UnregisterLooperTask(uint32_t) {
    if (!m_initialized) return kNotInitialized;
    return kGenericFailure;
}

Status CAlmacore::PostLooperMessage(uint32_t, const CByteStream&) {
    if (!m_initialized) return kNotInitialized;
    return kGenericFailure;
}

Status StartScheduler(CAlmacore&) { return kOk; }
void StopScheduler() {}

}  // namespace Calendar
