// Lock mode: the overlay hidden, so that the calendar takes no input at all. It is offered only
// while there is a way back (an unlock hotkey, or the tray icon).
#pragma once
#include "ActionStructs.h"

namespace Velmora {

bool IsLockAvailable();
bool IsLocked();
// The way back, for the lock hint: a hotkey, or the parameters "UnlockBySysTray".
const CoreClient::HotkeyRow& GetUnlockRecord();

// Chooses the way back again (start-up step 13, after the hotkeys were saved, and whenever the
// tray icon's shown state changes). A lock whose way back has gone is lifted.
CoreClient::HotkeyRow ChooseUnlockMethod();
// The tray icon's shown state, as the tray module reports it; the way back is chosen again.
void SetTrayIconShownForUnlock(bool shown);

// The saved state when a way back exists, else unlocked.
void ApplyLockState(const CoreClient::DisplayStatus& status);
// Hides (locked) or shows the overlay, then stores the flag.
void SetLocked(bool locked);
// Only while locked: shows the overlay (unless visible) or hides it (when visible).
void ShowCtrlPanelWhileLocked(bool show);

}  // namespace Velmora
