// A model of the shell's windows for desktop placement: a few windows, a clock that moves only
// when the code sleeps, and a log of every call that changes something.
#pragma once
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "DesktopWindows.h"

namespace TestSupport {

// Calls that change something are logged in order, while searches and reads are not. A call told
// to fail sets the last error and returns before it changes or logs anything, so an empty log
// means nothing was done.
class FakeDesktopWindows : public Calendar::IDesktopWindows {
public:
    struct Window {
        std::string className, title;
        WindowHandle parent = 0, owner = 0;
    };
    // Ordered by handle, and handles only grow, so a search that matches several windows returns
    // the oldest.
    std::map<WindowHandle, Window> windows;
    std::vector<std::string> calls;
    uint64_t now = 1000;
    uint32_t sleptMs = 0;
    uint32_t lastError = 0;
    // A "SHELLDLL_DefView" child appears under this window once the clock has moved this far.
    WindowHandle defViewArrivesUnder = 0;
    // Compared with all sleep since the fake was made, including any before this was set.
    uint32_t defViewArrivesAfterMs = 0;
    // Non-zero: the call fails with that error.
    uint32_t failOwner = 0, failParent = 0, failTopmost = 0, failMove = 0, failHook = 0;
    int32_t screenWidth = 1024, screenHeight = 768;
    // Separate from the primary screen's size, so a test can place a monitor to its left with a
    // negative virtualLeft.
    int32_t virtualLeft = 0, virtualTop = 0, virtualWidth = 1024, virtualHeight = 768;
    HookHandle nextHook = 0x7000;
    WindowHandle nextHandle = 0x100;

    // Handles run 0x100, 0x110, 0x120 and so on, never 0, which stands for "no window". Adding is
    // test setup and is not logged.
    WindowHandle Add(const std::string& className, const std::string& title, WindowHandle parent = 0) {
        WindowHandle handle = nextHandle;
        nextHandle += 0x10;
        windows[handle] = Window{className, title, parent, 0};
        return handle;
    }
    WindowHandle AddShell(bool withDefView) {
        WindowHandle progman = Add("Progman", "Program Manager");
        if (withDefView) Add("SHELLDLL_DefView", "", progman);
        return progman;
    }
    // The calls so far, then forgotten.
    std::vector<std::string> TakeCalls() {
        std::vector<std::string> taken;
        taken.swap(calls);
        return taken;
    }

    // A window with a parent is skipped, but one with an owner still counts as top level.
    WindowHandle FindTopLevelWindow(const std::string& className, const std::string& title) override {
        for (auto& w : windows)
            if (!w.second.parent && w.second.className == className && w.second.title == title) return w.first;
        return Fail(1400);
    }
    WindowHandle FindChildWindow(WindowHandle parent, const std::string& className) override {
        // Counted even when nothing is found, so tests can prove that a cached answer made no
        // lookup.
        ++childLookups;
        for (auto& w : windows)
            if (w.second.parent == parent && w.second.className == className) return w.first;
        return Fail(0);
    }
    bool WindowExists(WindowHandle window) override { return windows.count(window) != 0; }
    void ShowWindow(WindowHandle window, ShowMode mode) override {
        // Indexed by the mode, so the order of the names must match the values of ShowMode.
        static const char* const kNames[] = {"hide", "shownoactivate", "showna"};
        Log(kNames[mode], window);
    }
    bool ReadOwner(WindowHandle window, WindowHandle& owner) override {
        owner = windows[window].owner;
        return true;
    }
    bool WriteOwner(WindowHandle window, WindowHandle owner) override {
        // Fail gives 0, and the comparison turns that into false.
        if (failOwner) return Fail(failOwner) != 0;
        windows[window].owner = owner;
        Log("owner", window, owner);
        return true;
    }
    bool SetParentWindow(WindowHandle window, WindowHandle parent) override {
        if (failParent) return Fail(failParent) != 0;
        windows[window].parent = parent;
        Log("parent", window, parent);
        return true;
    }
    // The state itself is not stored; the order of the logged calls is the only evidence.
    bool SetTopmost(WindowHandle window, bool topmost) override {
        if (failTopmost) return Fail(failTopmost) != 0;
        Log(topmost ? "topmost" : "notopmost", window);
        return true;
    }
    bool MoveWindowTo(WindowHandle window, int32_t x, int32_t y, int32_t width, int32_t height) override {
        if (failMove) return Fail(failMove) != 0;
        char text[96];
        std::snprintf(text, sizeof text, "move %d,%d %dx%d", x, y, width, height);
        calls.push_back(text);
        return true;
    }
    // Lies below the first handle given out, so it cannot clash with an added window.
    WindowHandle DesktopWindow() override { return 0x10; }
    void ScreenSize(int32_t& width, int32_t& height) override {
        width = screenWidth;
        height = screenHeight;
    }
    void VirtualScreen(int32_t& left, int32_t& top, int32_t& width, int32_t& height) override {
        left = virtualLeft;
        top = virtualTop;
        width = virtualWidth;
        height = virtualHeight;
    }
    // A successful call does not reset this; the value stays until the next failure.
    uint32_t LastError() override { return lastError; }
    uint64_t Milliseconds() override { return now; }
    void Sleep(uint32_t ms) override {
        now += ms;
        sleptMs += ms;
        // The window arrives during a sleep, so code that never sleeps never sees it. Clearing the
        // field makes it arrive once.
        if (defViewArrivesUnder && sleptMs >= defViewArrivesAfterMs) {
            Add("SHELLDLL_DefView", "", defViewArrivesUnder);
            defViewArrivesUnder = 0;
        }
    }
    HookHandle SetRepaintHook(WindowHandle watched) override {
        if (failHook) return Fail(failHook);
        Log("hook", watched);
        // Each install gets a new handle, from 0x7000 up, so an old hook and its successor can be
        // told apart.
        return nextHook++;
    }
    bool RemoveRepaintHook(HookHandle hook) override {
        Log("unhook", hook);
        return true;
    }

    int childLookups = 0;

private:
    // Returns an integer so that it serves directly as an empty handle and, compared with 0, as a
    // failed bool.
    uintptr_t Fail(uint32_t error) {
        lastError = error;
        return 0;
    }
    // The all-ones default means "no second value". Zero could not serve for that, since "owner
    // 100=0" must be logged when an owner is taken away.
    void Log(const char* what, uintptr_t a, uintptr_t b = ~uintptr_t(0)) {
        char text[96];
        if (b == ~uintptr_t(0))
            std::snprintf(text, sizeof text, "%s %zx", what, static_cast<size_t>(a));
        else
            std::snprintf(text, sizeof text, "%s %zx=%zx", what, static_cast<size_t>(a), static_cast<size_t>(b));
        calls.push_back(text);
    }
};

}  // namespace TestSupport
