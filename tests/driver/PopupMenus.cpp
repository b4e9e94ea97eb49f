/*
 * Waits for a process's popup menu to show or a window to go, by polling against the tick count,
 * and searches a captured picture for an icon by comparing blended pixels.
 */
#include "PopupMenus.h"

namespace Driver {

POINT CentreOf(HWND window) {
    RECT rect = {};
    GetWindowRect(window, &rect);
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

HWND FindPopupMenu(DWORD processId, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        HWND menu = FindProcessWindow(processId, L"#32768", 0);
        if (menu) return menu;
        // Checked after the look, so a time-out of 0 still looks once.
        if (GetTickCount() - start > timeoutMs) return nullptr;
        Sleep(1);
    }
}

bool WaitUntilHidden(HWND window, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    while (IsWindow(window) && IsWindowVisible(window)) {
        if (GetTickCount() - start > timeoutMs) return false;
        Sleep(5);
    }
    return true;
}

bool FindIcon(const Pixels& picture, const ArgbImage& icon, uint32_t background, int maxLeft, int fromTop,
              int tolerance, POINT& at) {
    // The bounds keep the whole icon inside the picture: 16 rows in a height of 100 end at top 84.
    for (int top = fromTop; top + icon.height <= picture.height; ++top) {
        for (int left = 0; left <= maxLeft && left + icon.width <= picture.width; ++left) {
            bool match = true;
            for (int y = 0; match && y < icon.height; ++y) {
                for (int x = 0; match && x < icon.width; ++x) {
                    // Transparent icon pixels blend to the plain background, so the picture must
                    // show that colour there too.
                    match = ChannelDistance(BlendOver(icon.At(x, y), background), picture.At(left + x, top + y)) <=
                            tolerance;
                }
            }
            if (match) {
                at = POINT{left, top};
                return true;
            }
        }
    }
    return false;
}

}  // namespace Driver
