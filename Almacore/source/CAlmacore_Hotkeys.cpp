// The core object's hotkey slots and the start, stop and WM_HOTKEY hooks: all of them hand
// over to the one hotkey manager.
#include "CAlmacore.h"
#include "CHotkeyManager.h"
#include "CoreServices.h"

namespace Calendar {

// Initialize raises m_initialized only after StartHotkeyManager has succeeded, so no slot here
// reaches the manager before its Init. A call that comes earlier gets kNotInitialized and its
// output arguments stay as the caller left them.
Status CAlmacore::SetHotkeyRows(const HotkeyRows& rows, HotkeyFailRows& failed, int mode) {
    if (!m_initialized) return kNotInitialized;
    return CHotkeyManager::Instance().SetRows(rows, failed, mode);
}

Status CAlmacore::ReapplyHotkeySet(HotkeyFailRows& failed, int mode) {
    if (!m_initialized) return kNotInitialized;
    return CHotkeyManager::Instance().Reapply(failed, mode);
}

Status CAlmacore::UnregisterHotkeySet() {
    if (!m_initialized) return kNotInitialized;
    return CHotkeyManager::Instance().UnregisterAll();
}

Status CAlmacore::GetHotkeyRows(HotkeyRows& rows, int defaults) {
    if (!m_initialized) return kNotInitialized;
    return CHotkeyManager::Instance().GetRows(rows, defaults);
}

Status CAlmacore::QueryHotkey(uint32_t key, uint32_t modifiers, int& registered) {
    if (!m_initialized) return kNotInitialized;
    return CHotkeyManager::Instance().QueryRegistered(key, modifiers, registered);
}

// These three skip the m_initialized test on purpose: Initialize starts the manager before it
// raises the flag, and an abandoned start stops it with the flag already down.
Status StartHotkeyManager(CAlmacore& core) { return CHotkeyManager::Instance().Init(&core); }
void StopHotkeyManager() { CHotkeyManager::Instance().Uninit(); }
// OnHostMessage reports the message as handled exactly when this returns kOk.
Status DeliverHotkey(uintptr_t wParam, intptr_t lParam) { return CHotkeyManager::Instance().OnHotkey(wParam, lParam); }

}  // namespace Calendar
