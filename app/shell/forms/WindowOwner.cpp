/*
 * Reads and changes a window's owner and extended style through its window longs.
 */
#include "WindowOwner.h"

namespace Forms {

HWND OwnerOf(HWND window) { return reinterpret_cast<HWND>(GetWindowLongPtrW(window, GWLP_HWNDPARENT)); }

bool SetOwner(HWND window, HWND owner) {
    // The setter returns the previous value, which may rightly be 0, so a cleared last error is
    // what tells success from failure.
    SetLastError(0);
    return SetWindowLongPtrW(window, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner)) != 0 || GetLastError() == 0;
}

bool AddExStyle(HWND window, LONG bits) {
    SetLastError(0);
    const LONG style = GetWindowLongW(window, GWL_EXSTYLE);
    return SetWindowLongW(window, GWL_EXSTYLE, style | bits) != 0 || GetLastError() == 0;
}

}  // namespace Forms
