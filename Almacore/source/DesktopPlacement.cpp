/*
 * Moves the host window between the normal, topmost and desktop orders. Each accepted order
 * detaches the host first, so attaching starts from a plain top-level window. Depending on the
 * Windows version, the desktop window becomes either the host's owner or its parent, the latter
 * with a hook on that window. One shared instance keeps the saved owner and the cached desktop
 * window from call to call.
 */
#include "DesktopPlacement.h"

#include "BottomWindowHook.h"
#include "CAlmacore.h"
#include "Log.h"
#include "WinVersion.h"

namespace Calendar {

namespace {
const uint32_t kWsExToolWindow = 0x00000080;
const uint32_t kWsExAppWindow = 0x00040000;

// A failed call may leave no error code, and returning 0 would read as success, so the fallback
// takes its place.
Status LastErrorOr(IDesktopWindows& windows, Status fallback = kGenericFailure) {
    uint32_t error = windows.LastError();
    return error ? error : fallback;
}

// Hidden while the styles change, so that the taskbar notices the window leaving or returning.
void SwapTaskbarStyles(IAlmacore& core, IDesktopWindows& windows, Platform::WindowHandle host, bool onDesktop) {
    windows.ShowWindow(host, IDesktopWindows::kHide);
    core.ModifyHostExStyle(onDesktop ? kWsExAppWindow : kWsExToolWindow, 0);
    core.ModifyHostExStyle(onDesktop ? kWsExToolWindow : kWsExAppWindow, 1);
    windows.ShowWindow(host, IDesktopWindows::kShowNoActivate);
}
}  // namespace

CDesktopPlacement& CDesktopPlacement::Instance() {
    static CDesktopPlacement placement;
    return placement;
}

Status CDesktopPlacement::ApplyZOrder(uint8_t zOrder, IAlmacore& core) {
    IDesktopWindows& windows = DesktopWindows();
    WindowHandle host = core.GetHostWindow();
    switch (zOrder) {
    case kZOrderNormal:
        return DetachFromDesktop(core);
    case kZOrderTopmost: {
        Status status = DetachFromDesktop(core);
        if (status != kOk) return status;
        return windows.SetTopmost(host, true) ? kOk : LastErrorOr(windows);
    }
    case kZOrderDesktop:
        break;
    default:
        return kBadZOrder;
    }

    CWinVersion version;
    Status status = GetWinVersion(core, version);
    if (status != kOk) return status;
    // Puts the original owner back before it is saved again below. Without this, applying the
    // desktop order twice to a host whose owner was 0 would save the list window, not 0, as the
    // owner to restore.
    status = DetachFromDesktop(core);
    if (status != kOk) return status;
    WindowHandle listWindow = 0;
    status = FindDesktopListWindow(core, listWindow, 0);
    if (status != kOk) return status;
    SwapTaskbarStyles(core, windows, host, true);

    if (UsesOwnerMode(version)) {
        WindowHandle owner = 0;
        if (!windows.ReadOwner(host, owner)) return LastErrorOr(windows);
        // Saved before the write, so that the next detach can restore the owner even if the write
        // fails.
        m_savedOwner = owner;
        m_hasSavedOwner = true;
        return windows.WriteOwner(host, listWindow) ? kOk : LastErrorOr(windows);
    }
    if (!windows.SetParentWindow(host, listWindow)) return LastErrorOr(windows);
    status = BottomWindowHook().Install(listWindow);
    if (status != kOk) {
        // Embedded all the same, but the desktop's repaints will not reach the calendar.
        ALM_LOG("ERR: Set Bottom Window Hook Failed,errCode = 0x%x", status);
        return status;
    }
    return kOk;
}

Status CDesktopPlacement::DetachFromDesktop(IAlmacore& core) {
    IDesktopWindows& windows = DesktopWindows();
    WindowHandle host = core.GetHostWindow();
    CWinVersion version;
    Status status = GetWinVersion(core, version);
    if (status != kOk) return status;

    if (UsesOwnerMode(version)) {
        // The flag, not the handle, tells whether there is an owner to restore, since 0 is a valid
        // saved owner. It is cleared only after a successful write, so a failed restore can be
        // tried again.
        if (m_hasSavedOwner) {
            if (!windows.WriteOwner(host, m_savedOwner)) return LastErrorOr(windows);
            m_hasSavedOwner = false;
            m_savedOwner = 0;
        }
    } else {
        if (!windows.SetParentWindow(host, 0)) return LastErrorOr(windows);
        BottomWindowHook().Remove();
    }
    SwapTaskbarStyles(core, windows, host, false);
    // Clearing topmost here is also what takes the host from the topmost order back to normal.
    return windows.SetTopmost(host, false) ? kOk : LastErrorOr(windows);
}

Status CDesktopPlacement::FindDesktopListWindow(IAlmacore& core, WindowHandle& window, int refresh) {
    IDesktopWindows& windows = DesktopWindows();
    window = 0;
    if (refresh == 1) m_cachedListWindow = 0;
    // The shell may have restarted since: a window that is gone is looked up again.
    if (m_cachedListWindow && !windows.WindowExists(m_cachedListWindow)) m_cachedListWindow = 0;
    if (m_cachedListWindow) {
        window = m_cachedListWindow;
        return kOk;
    }

    windows.ShowWindow(core.GetHostWindow(), IDesktopWindows::kShowNA);
    WindowHandle progman = windows.FindTopLevelWindow("Progman", "Program Manager");
    if (!progman) {
        ALM_LOG("ERR: Find \"Progman\" Win Failed,errCode = 0x%x", windows.LastError());
        return kNoProgmanWindow;
    }
    // Cached before the wait: if the inner window does not turn up in time, Progman itself is the
    // result and the call still succeeds.
    m_cachedListWindow = progman;

    // Right after a shell start "Progman" may not have its list window yet.
    uint64_t start = windows.Milliseconds();
    uint32_t tries = 0;
    WindowHandle defView = 0;
    for (;;) {
        windows.Sleep(1);
        ++tries;
        defView = windows.FindChildWindow(progman, "SHELLDLL_DefView");
        // The time limit is tested after the lookup, so there is at least one try however short
        // the limit.
        if (defView || windows.Milliseconds() - start >= kDefViewWaitMs) break;
    }
    if (defView) {
        m_cachedListWindow = defView;
    } else {
        ALM_LOG("ERR: Find \"SHELLDLL_DefView\" Win Failed,Retry=%u, errCode = 0x%x", tries, windows.LastError());
    }
    window = m_cachedListWindow;
    return kOk;
}

}  // namespace Calendar
