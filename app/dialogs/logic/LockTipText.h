// The lock hint's one line: the way back from lock mode that this start of the program offers.
#pragma once
#include <string>

#include "ActionStructs.h"

namespace Dialogs {

// By the unlock record's action: the unlock hotkey named with its keys, the tray icon's menu
// (action 0 with parameters), starting the program again (action 0, no parameters); empty for
// any other action.
std::wstring LockTipText(const CoreClient::HotkeyRow& unlockRecord);

}  // namespace Dialogs
