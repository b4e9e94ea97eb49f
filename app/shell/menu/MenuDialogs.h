// The dialogs and overlay operations the menu's commands reach. Each dialog opens through its
// Display operation (-1 opens, an open one is restored and focused).
#pragma once
#include <string>

#include "MenuSearchText.h"

namespace Velmora {

// The festival list window, and the text of its search box.
void DisplayFestaSettings(int show);
void SetFestaSearchText(const std::wstring& text);
void DisplayCalendarJump(int show);
void DisplaySettings(int show);
void DisplayAbout(int show);
// The lock hint that says how to come back from lock mode.
void DisplayLockTip(int show);

// The input overlay: the day the menu was opened on (zeros for none), the lock state and the
// lock item's caption and image.
MenuDate GetMenuDate();
bool IsLockAvailable();
void SetLocked(bool locked);
void UpdateLockMenuItem(bool locked);

}  // namespace Velmora
