/*
 * Holds the lock flag and the chosen way to unlock, and shows or hides the overlay to match.
 * ChooseUnlockMethod works out both g_lockAvailable and the unlock record; ApplyLockState relies
 * on that result, so it has to run afterwards. SetLocked does not touch the menu item, which is
 * updated separately.
 */
#include "LockMode.h"

#include "Actions.h"
#include "CtrlPanelMain.h"
#include "UnlockMethod.h"

namespace Velmora {
namespace {

bool g_lockAvailable = false;
bool g_locked = false;
bool g_trayIconShown = false;
CoreClient::HotkeyRow g_unlockRecord;

// A query that fails counts as not registered.
bool IsRegistered(int32_t virtualKey, int32_t modifiers) {
    CoreClient::VBool registered = CoreClient::kFalse;
    return CoreClient::IsHotkeyRegistered(virtualKey, modifiers, registered) == 0 && registered != 0;
}

}  // namespace

bool IsLockAvailable() { return g_lockAvailable; }
bool IsLocked() { return g_locked; }
const CoreClient::HotkeyRow& GetUnlockRecord() { return g_unlockRecord; }

CoreClient::HotkeyRow ChooseUnlockMethod() {
    UnlockChoice choice = ChooseUnlockFrom(CoreClient::GetHotkeyList(CoreClient::kFalse), IsRegistered, g_trayIconShown);
    g_lockAvailable = choice.lockAvailable;
    g_unlockRecord = choice.record;
    // Locked without a way back the calendar could never be unlocked again.
    if (g_locked && !g_lockAvailable) {
        SetLocked(false);
        UpdateLockMenuItem(false);
    }
    return g_unlockRecord;
}

void SetTrayIconShownForUnlock(bool shown) {
    // The flag starts as false, so a first report of a hidden icon changes nothing and chooses
    // nothing.
    if (shown == g_trayIconShown) return;
    g_trayIconShown = shown;
    ChooseUnlockMethod();
}

void ApplyLockState(const CoreClient::DisplayStatus& status) {
    if (!g_lockAvailable) {
        SetLocked(false);
        return;
    }
    SetLocked(status.m_blLocked != 0);
    UpdateLockMenuItem(status.m_blLocked != 0);
}

void SetLocked(bool locked) {
    DisplayCtrlPanel(!locked, false);
    g_locked = locked;
}

// g_locked stays true throughout, so IsLocked still reports a lock while the overlay is shown for
// a moment.
void ShowCtrlPanelWhileLocked(bool show) {
    if (!g_locked) return;
    if (show && !IsCtrlPanelVisible()) DisplayCtrlPanel(true, false);
    if (!show && IsCtrlPanelVisible()) DisplayCtrlPanel(false, false);
}

}  // namespace Velmora
