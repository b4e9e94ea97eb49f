// Where the host window stands: normal (z-order 0), always on top (1), or on the desktop
// behind every other window (2), attached to the shell's desktop list window.
#pragma once
#include <cstdint>

#include "DesktopWindows.h"
#include "common/Statuses.h"

namespace Calendar {

class IAlmacore;

enum ZOrderMode : uint8_t { kZOrderNormal = 0, kZOrderTopmost = 1, kZOrderDesktop = 2 };

class CDesktopPlacement {
public:
    typedef Platform::WindowHandle WindowHandle;

    static CDesktopPlacement& Instance();

    // kBadZOrder for a mode above 2, and then nothing is changed.
    Status ApplyZOrder(uint8_t zOrder, IAlmacore& core);
    // Back from the desktop, taskbar styles restored, not topmost: reachable from every mode.
    Status DetachFromDesktop(IAlmacore& core);
    // The shell's "SHELLDLL_DefView" window, or "Progman" itself when it has none; cached
    // until `refresh` is 1 or the cached window no longer exists.
    Status FindDesktopListWindow(IAlmacore& core, WindowHandle& window, int refresh);

    // How long the shell gets to create its list window under "Progman".
    static constexpr uint32_t kDefViewWaitMs = 500;

    // Whether the host window was taken onto the desktop and not brought back since.
    bool IsOnDesktop() const { return m_onDesktop; }

    void ResetForTesting() { *this = CDesktopPlacement(); }

private:
    CDesktopPlacement() : m_cachedListWindow(0), m_hasSavedOwner(false), m_savedOwner(0), m_onDesktop(false) {}

    WindowHandle m_cachedListWindow;
    // The host window's owner before it went onto the desktop in owner mode. Kept here, not in
    // the window's user-data slot, which belongs to the main program; 0 is a real owner.
    bool m_hasSavedOwner;
    WindowHandle m_savedOwner;
    bool m_onDesktop;
};

}  // namespace Calendar
