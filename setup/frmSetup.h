// The setup window frmSetup: one form from one control table, its one window procedure.
#pragma once
#include <windows.h>

namespace Kelvarn {

// Creates the window (hidden) with its controls, sized to its client area and centred on the
// screen; 0 or the system's error.
DWORD CreateSetupForm(HINSTANCE instance);
HWND SetupWindow();
HWND SetupControl(int id);

}  // namespace Kelvarn
