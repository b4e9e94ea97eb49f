// The dialogs the menu's commands open, each through its Display operation (-1 opens, an open
// one is restored and focused).
#pragma once
#include <string>

namespace Velmora {

// The festival list window, and the text of its search box.
void DisplayFestaSettings(int show);
void SetFestaSearchText(const std::wstring& text);
void DisplayCalendarJump(int show);
void DisplaySettings(int show);
void DisplayAbout(int show);
// The lock hint that says how to come back from lock mode.
void DisplayLockTip(int show);

}  // namespace Velmora
