// The window calls behind desktop placement and the display status.
//
// On Windows they are the real user32 calls (win32/DesktopWindows_win32.cpp). Natively the
// system has no windows at all (platform/DesktopWindows_posix.cpp); tests put their own model
// of the shell's windows in its place to drive the placement decisions.
#pragma once
#include <cstdint>
#include <string>

#include "platform/Platform.h"

namespace Calendar {

class IDesktopWindows {
public:
    typedef Platform::WindowHandle WindowHandle;
    typedef uintptr_t HookHandle;
    enum ShowMode { kHide, kShowNoActivate, kShowNA };

    // 0 with the last error set when there is none.
    virtual WindowHandle FindTopLevelWindow(const std::string& className, const std::string& title) = 0;
    virtual WindowHandle FindChildWindow(WindowHandle parent, const std::string& className) = 0;
    virtual bool WindowExists(WindowHandle window) = 0;
    virtual void ShowWindow(WindowHandle window, ShowMode mode) = 0;
    // The owner slot (GWL_HWNDPARENT); an owner of 0 is a normal answer.
    virtual bool ReadOwner(WindowHandle window, WindowHandle& owner) = 0;
    virtual bool WriteOwner(WindowHandle window, WindowHandle owner) = 0;
    // A parent of 0 makes the window top-level again (a child of the desktop window).
    virtual bool SetParentWindow(WindowHandle window, WindowHandle parent) = 0;
    virtual bool SetTopmost(WindowHandle window, bool topmost) = 0;
    virtual bool MoveWindowTo(WindowHandle window, int32_t x, int32_t y, int32_t width, int32_t height) = 0;
    virtual WindowHandle DesktopWindow() = 0;
    // The primary screen's size, and the rectangle that all monitors together cover.
    virtual void ScreenSize(int32_t& width, int32_t& height) = 0;
    virtual void VirtualScreen(int32_t& left, int32_t& top, int32_t& width, int32_t& height) = 0;
    virtual uint32_t LastError() = 0;

    virtual uint64_t Milliseconds() = 0;
    virtual void Sleep(uint32_t ms) = 0;

    // The desktop repaint hook in the thread that owns `watched` (0 with the last error set).
    virtual HookHandle SetRepaintHook(WindowHandle watched) = 0;
    virtual bool RemoveRepaintHook(HookHandle hook) = 0;

    virtual ~IDesktopWindows() {}
};

// The system's windows, or the ones a test has put in their place.
IDesktopWindows& DesktopWindows();
// Tests: null gives the system's back.
void UseDesktopWindowsForTesting(IDesktopWindows* windows);
// The system's own, whatever a test has put in its place.
IDesktopWindows& SystemDesktopWindows();

}  // namespace Calendar
