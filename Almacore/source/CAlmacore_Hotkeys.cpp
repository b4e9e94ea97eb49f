// The core object's hotkey slots; the hotkey manager itself is not built yet.
#include "CAlmacore.h"
#include "CoreServices.h"

namespace Calendar {

Status CAlmacore::SetHotkeyRows(const HotkeyRows&, HotkeyFailRows&, int) {
    if (!m_initialized) return kNotInitialized;
    return kGenericFailure;
}

Status CAlmacore::ReapplyHotkeySet(HotkeyFailRows&, int) {
    if (!m_initialized) return kNotInitialized;
    return kGenericFailure;
}

Status CAlmacore::UnregisterHotkeySet() {
    if (!m_initialized) return kNotInitialized;
    return kGenericFailure;
}

Status CAlmacore::GetHotkeyRows(HotkeyRows&, int) {
    if (!m_initialized) return kNotInitialized;
    return kGenericFailure;
}

Status CAlmacore::QueryHotkey(uint32_t, uint32_t, int&) {
    if (!m_initialized) return kNotInitialized;
    return kGenericFailure;
}

Status StartHotkeyManager(CAlmacore&) { return kOk; }
void StopHotkeyManager() {}
Status DeliverHotkey(uintptr_t, intptr_t) { return kGenericFailure; }

}  // namespace Calendar
