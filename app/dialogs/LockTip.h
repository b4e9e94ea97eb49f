// The lock hint frmLockTip: the one way back from lock mode that this start offers, and the
// box that turns the hint off for good.
#pragma once
#include "ActionStructs.h"

namespace Dialogs {

// The unlock record the start-up chose (and each commit of the hotkeys chooses again).
void SetUnlockHotkey(const CoreClient::HotkeyRow& record);
// -1 shows the hint modally over the month window and returns when it closes; any other value
// stores the check box and closes it.
void DisplayLockTip(int show);
bool IsLockTipVisible();
// The program's own close at shut-down: the window goes, nothing is stored.
void UnloadLockTip();

}  // namespace Dialogs
