// The popup menus of the program under test: the menu window ("#32768") a process shows, and
// the icons found in its picture.
#pragma once
#include <windows.h>

#include <string>

#include "Driver.h"
#include "PngReference.h"

namespace Driver {

// The centre of a window on the screen.
POINT CentreOf(HWND window);
// The visible popup menu window of the process, once one shows (looked for every millisecond,
// so that the time it took can be told); null on time-out.
HWND FindPopupMenu(DWORD processId, DWORD timeoutMs);
// Waits until the window is gone or hidden.
bool WaitUntilHidden(HWND window, DWORD timeoutMs);

// Where `icon` lies in `picture` as drawn over `background` (0x00RRGGBB), searching the columns
// [0, maxLeft] and every row from `fromTop`: the first match of the whole icon within
// `tolerance` per channel. False when none.
bool FindIcon(const Pixels& picture, const ArgbImage& icon, uint32_t background, int maxLeft, int fromTop,
              int tolerance, POINT& at);

}  // namespace Driver
