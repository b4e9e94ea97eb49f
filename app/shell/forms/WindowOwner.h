// A window's owner and extended style as the forms change them at run time.
#pragma once
#include <windows.h>

namespace Forms {

HWND OwnerOf(HWND window);
// False only when the system reports an error (a previous owner of 0 is none).
bool SetOwner(HWND window, HWND owner);
// Adds extended-style bits; false when the system reports an error.
bool AddExStyle(HWND window, LONG bits);

}  // namespace Forms
