// Desktop placement's window calls on Windows: plain user32, ANSI.
#include <windows.h>

#include "../BottomWindowHook.h"
#include "../DesktopWindows.h"

namespace Calendar {

// The desktop hook's own half (BottomWindowHook_win32.cpp).
IDesktopWindows::HookHandle SetBottomWindowHook(Platform::WindowHandle watched);

namespace {
HWND Hwnd(Platform::WindowHandle window) { return reinterpret_cast<HWND>(window); }
Platform::WindowHandle Handle(HWND window) { return reinterpret_cast<Platform::WindowHandle>(window); }

class CWin32DesktopWindows : public IDesktopWindows {
public:
    WindowHandle FindTopLevelWindow(const std::string& className, const std::string& title) override {
        // Both the class and the whole title must match; 0 means no such window.
        return Handle(FindWindowA(className.c_str(), title.c_str()));
    }
    WindowHandle FindChildWindow(WindowHandle parent, const std::string& className) override {
        // The first null starts at the first child, the second accepts any title. Only direct
        // children are searched.
        return Handle(FindWindowExA(Hwnd(parent), nullptr, className.c_str(), nullptr));
    }
    bool WindowExists(WindowHandle window) override { return IsWindow(Hwnd(window)) != 0; }
    void ShowWindow(WindowHandle window, ShowMode mode) override {
        // Indexed by ShowMode, so the order must follow that enumeration. Neither of the two show
        // commands activates the window. The leading :: reaches the Windows function instead of
        // this method.
        static const int kCommands[] = {SW_HIDE, SW_SHOWNOACTIVATE, SW_SHOWNA};
        ::ShowWindow(Hwnd(window), kCommands[mode]);
    }
    bool ReadOwner(WindowHandle window, WindowHandle& owner) override {
        // 0 is a normal answer for a window without owner: only the last error tells.
        SetLastError(0);
        LONG_PTR value = GetWindowLongPtrA(Hwnd(window), GWLP_HWNDPARENT);
        // Also set when the read fails, then to 0, so the caller must look at the result before
        // trusting owner.
        owner = static_cast<WindowHandle>(value);
        return value != 0 || GetLastError() == 0;
    }
    bool WriteOwner(WindowHandle window, WindowHandle owner) override {
        // The previous owner may be 0, which is also the failure answer, so the error is cleared
        // first and decides.
        SetLastError(0);
        LONG_PTR previous = SetWindowLongPtrA(Hwnd(window), GWLP_HWNDPARENT, static_cast<LONG_PTR>(owner));
        return previous != 0 || GetLastError() == 0;
    }
    bool SetParentWindow(WindowHandle window, WindowHandle parent) override {
        // Parent 0 stands for the desktop window, which makes the window top-level again.
        HWND target = parent ? Hwnd(parent) : GetDesktopWindow();
        SetLastError(0);
        return SetParent(Hwnd(window), target) != nullptr || GetLastError() == 0;
    }
    bool SetTopmost(WindowHandle window, bool topmost) override {
        // The zeros for position and size are ignored because of the two flags; only the stacking
        // order changes.
        return SetWindowPos(Hwnd(window), topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                            SWP_NOMOVE | SWP_NOSIZE) != 0;
    }
    bool MoveWindowTo(WindowHandle window, int32_t x, int32_t y, int32_t width, int32_t height) override {
        return MoveWindow(Hwnd(window), x, y, width, height, TRUE) != 0;
    }
    WindowHandle DesktopWindow() override { return Handle(GetDesktopWindow()); }
    void ScreenSize(int32_t& width, int32_t& height) override {
        // The primary monitor only; VirtualScreen covers all monitors.
        width = GetSystemMetrics(SM_CXSCREEN);
        height = GetSystemMetrics(SM_CYSCREEN);
    }
    void VirtualScreen(int32_t& left, int32_t& top, int32_t& width, int32_t& height) override {
        // The origin may be negative: with a 1920-wide monitor to the left of an equal primary
        // one, left is -1920 and width 3840.
        left = GetSystemMetrics(SM_XVIRTUALSCREEN);
        top = GetSystemMetrics(SM_YVIRTUALSCREEN);
        width = GetSystemMetrics(SM_CXVIRTUALSCREEN);
        height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    }
    uint32_t LastError() override { return GetLastError(); }
    uint64_t Milliseconds() override { return Platform::MonotonicMilliseconds(); }
    // Without the leading :: this method would call itself without end.
    void Sleep(uint32_t ms) override { ::Sleep(ms); }
    HookHandle SetRepaintHook(WindowHandle watched) override { return SetBottomWindowHook(watched); }
    bool RemoveRepaintHook(HookHandle hook) override {
        return UnhookWindowsHookEx(reinterpret_cast<HHOOK>(hook)) != 0;
    }
};
}  // namespace

IDesktopWindows& SystemDesktopWindows() {
    // Never destroyed: the hook is removed from a static destructor at unload.
    static CWin32DesktopWindows* windows = new CWin32DesktopWindows;
    return *windows;
}

}  // namespace Calendar
