#include "PopupMenus.h"

namespace Driver {

POINT CentreOf(HWND window) {
    RECT rect = {};
    GetWindowRect(window, &rect);
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

namespace {
struct Search {
    DWORD processId;
    const wchar_t* className;
    HWND found;
};

BOOL CALLBACK CheckWindow(HWND window, LPARAM parameter) {
    Search& search = *reinterpret_cast<Search*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (owner != search.processId || lstrcmpW(name, search.className) != 0) return TRUE;
    if (!IsWindowVisible(window)) return TRUE;
    search.found = window;
    return FALSE;
}
}  // namespace

HWND FindVisibleProcessWindow(DWORD processId, const wchar_t* className) {
    Search search = {processId, className, nullptr};
    EnumWindows(CheckWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND FindPopupMenu(DWORD processId, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        HWND menu = FindVisibleProcessWindow(processId, L"#32768");
        if (menu) return menu;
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
    for (int top = fromTop; top + icon.height <= picture.height; ++top) {
        for (int left = 0; left <= maxLeft && left + icon.width <= picture.width; ++left) {
            bool match = true;
            for (int y = 0; match && y < icon.height; ++y) {
                for (int x = 0; match && x < icon.width; ++x) {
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
