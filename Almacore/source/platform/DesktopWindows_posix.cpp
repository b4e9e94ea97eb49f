// Desktop placement natively: a system without windows, a shell or Active Desktop. Tests put
// their own model of the shell's windows in its place (UseDesktopWindowsForTesting).
#ifndef _WIN32
#include "../ActiveDesktop.h"
#include "../BottomWindowHook.h"
#include "../DesktopWindows.h"
#include "Platform.h"

namespace Calendar {

namespace {
// Answers desktop-placement calls where no windows exist. Lookups and owner, parent or topmost
// changes fail through one helper that leaves a Windows error code in Platform's last error, where
// a caller can read it back. Moving a window, time and sleeping are forwarded to Platform, so a
// window subclassed there can still be moved. The active-desktop functions at the end return fixed
// states.
const uint32_t kErrorInvalidWindowHandle = 1400;
const uint32_t kErrorNotSupported = 50;

class CNoDesktopWindows : public IDesktopWindows {
public:
    WindowHandle FindTopLevelWindow(const std::string&, const std::string&) override {
        return Fail(1407);  // ERROR_CANNOT_FIND_WND_CLASS
    }
    WindowHandle FindChildWindow(WindowHandle, const std::string&) override { return Fail(1407); }
    bool WindowExists(WindowHandle) override { return false; }
    void ShowWindow(WindowHandle, ShowMode) override {}
    // Fail returns 0, so the comparison yields false while the error code is stored; the owner
    // reference is left unwritten.
    bool ReadOwner(WindowHandle, WindowHandle&) override { return Fail(kErrorInvalidWindowHandle) != 0; }
    bool WriteOwner(WindowHandle, WindowHandle) override { return Fail(kErrorInvalidWindowHandle) != 0; }
    bool SetParentWindow(WindowHandle, WindowHandle) override { return Fail(kErrorInvalidWindowHandle) != 0; }
    bool SetTopmost(WindowHandle, bool) override { return Fail(kErrorInvalidWindowHandle) != 0; }
    bool MoveWindowTo(WindowHandle window, int32_t x, int32_t y, int32_t width, int32_t height) override {
        return Platform::MoveSubclassedWindowForTesting(window, x, y, width, height);
    }
    WindowHandle DesktopWindow() override { return 0; }
    void ScreenSize(int32_t& width, int32_t& height) override {
        width = 1024;
        height = 768;
    }
    void VirtualScreen(int32_t& left, int32_t& top, int32_t& width, int32_t& height) override {
        left = top = 0;
        // The virtual screen is one monitor with its origin at 0, 0, so it measures 1024 x 768
        // just as ScreenSize reports.
        ScreenSize(width, height);
    }
    uint32_t LastError() override { return Platform::LastError(); }
    uint64_t Milliseconds() override { return Platform::MonotonicMilliseconds(); }
    void Sleep(uint32_t ms) override { Platform::SleepMilliseconds(ms); }
    HookHandle SetRepaintHook(WindowHandle) override { return Fail(kErrorNotSupported); }
    bool RemoveRepaintHook(HookHandle) override { return false; }

private:
    // Sets the code and returns 0, which serves as the empty window or hook handle.
    static uintptr_t Fail(uint32_t error) {
        Platform::SetLastErrorCode(error);
        return 0;
    }
};

SharedHookValues g_sharedHookValues = {0, 0, 0};
}  // namespace

IDesktopWindows& SystemDesktopWindows() {
    // Created on the first call and not deleted, so the returned reference stays valid even while
    // other static objects are being destroyed at exit.
    static CNoDesktopWindows* windows = new CNoDesktopWindows;
    return *windows;
}

SharedHookValues& SharedBottomWindowHookValues() { return g_sharedHookValues; }

void UseProcessPrivateHookValuesForTesting(bool) {}  // natively the values are the process's own

Status CreateActiveDesktop() { return kNoActiveDesktopObject; }
Status QueryActiveDesktop(int&) { return kActiveDesktopNotHeld; }
void ReleaseActiveDesktop() {}

}  // namespace Calendar
#endif
