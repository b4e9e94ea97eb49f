/*
 * Turns window messages into calls on other modules: timer ticks, a private posted message and the
 * shell's registered broadcast all arrive in MainBkgWndProc, which hands each to its handler. The
 * window is made first and initialised later. The counted timers, the tray watcher and the
 * broadcast work only between InitMainBkg and EndMainBkg, while the shut-down timer and the
 * second-instance notice test no such flag. The handlers share file-level state, so a request, its
 * countdown and its handler must agree on the same flag or counter.
 */
#include "frmMainBkg.h"

#include "Actions.h"
#include "AppMain.h"
#include "CalSysTrayIconMain.h"
#include "CtrlPanelMain.h"
#include "LockMode.h"
#include "NotifyEntry.h"
#include "TrayIconRules.h"
#include "WindowsVer.h"
#include "common/Statuses.h"
#include "frmMain.h"
#include "frmMainIds.h"

namespace Velmora {
namespace {

const wchar_t kMainBkgClass[] = L"Velmora.frmMainBkg";
enum MainBkgTimerId : UINT_PTR {
    kTimerAsyncShutdown = 1,
    kTimerMainPanelRefresh = 2,
    kTimerSysTrayIconWatcher = 3,
    kTimerFestaFlush = 4,
};
const UINT kTrayWatcherIntervalMs = 10;
const UINT kMsgShowSecondInstanceNotice = WM_APP + 1;  // private to this window

HWND g_window = nullptr;
bool g_initialised = false;
UINT g_taskbarCreated = 0;
bool g_noticePending = false;
TickCount g_panelRefresh(kMainPanelRefreshTicks);
TickCount g_festaFlush(kFestaFlushTicks);

void OnAsyncShutdownTimer() {
    KillTimer(g_window, kTimerAsyncShutdown);  // one shot, also when the shut-down shows a box
    RunAsyncShutdown();
}

void OnMainPanelRefreshTimer() {
    // Earlier ticks leave here with the timer still running. The tick that completes the count,
    // about 1.5 s after the last request (3 x 500 ms), stops the timer before repainting, so one
    // request gives one repaint.
    if (!g_panelRefresh.Tick()) return;
    KillTimer(g_window, kTimerMainPanelRefresh);
    HWND panel = MainForm().Control(kPicMainPanel);
    if (panel) RedrawWindow(panel, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    HWND main = MainWindow();
    // A minimised or maximised month window is left as it is, and the overlay is not brought up
    // for it either.
    if (main && !IsIconic(main) && !IsZoomed(main)) {
        ShowWindow(main, SW_SHOWNA);
        ShowCtrlPanelNoActivate();
    }
}

void OnFestaFlushTimer() {
    if (!g_festaFlush.Tick()) return;
    KillTimer(g_window, kTimerFestaFlush);
    CoreClient::FlushFestaCache();
    CoreClient::TrimWorkingSet();
}

void OnTimer(UINT_PTR id) {
    switch (id) {
    case kTimerAsyncShutdown:
        OnAsyncShutdownTimer();
        break;
    case kTimerMainPanelRefresh:
        OnMainPanelRefreshTimer();
        break;
    case kTimerSysTrayIconWatcher:
        OnTrayWatcherTick();
        break;
    case kTimerFestaFlush:
        OnFestaFlushTimer();
        break;
    }
}

void OnSecondInstanceNotice() {
    ShowSecondInstanceNotice();
    // Cleared only after the notice returns. Cleared earlier, a request arriving meanwhile could
    // post another message, and a message box's own loop would open a second notice on top of the
    // first.
    g_noticePending = false;
}

LRESULT CALLBACK MainBkgWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The message number is known only at run time, so it cannot be a case label. The test for
    // zero matters: a failed registration gives 0, which is also WM_NULL, and that would then pass
    // for a restarted taskbar.
    if (g_initialised && g_taskbarCreated && message == g_taskbarCreated) {
        HandleTaskbarCreated();
        return 0;
    }
    switch (message) {
    case WM_TIMER:
        OnTimer(wParam);
        return 0;
    case kMsgShowSecondInstanceNotice:
        OnSecondInstanceNotice();
        return 0;
    case WM_CLOSE:
        return 0;  // only the shut-down ends this window
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// From Vista on a message of a less privileged process (Explorer) does not reach an elevated
// one unless it is let through. The call exists only there: looked up at run time.
void AllowTaskbarCreatedThroughUipi(UINT message) {
    typedef BOOL(WINAPI * ChangeFilter)(UINT, DWORD);
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    ChangeFilter change =
        user32 ? reinterpret_cast<ChangeFilter>(reinterpret_cast<void*>(GetProcAddress(user32, "ChangeWindowMessageFilter"))) : nullptr;
    const DWORD kMsgFltAdd = 1;
    if (change) change(message, kMsgFltAdd);
}

// SetTimer with an id already in use replaces that timer, so both the count and the current
// interval start afresh. A panel refresh requested again after two ticks therefore waits for three
// more. False means that nothing was started.
bool StartCounted(UINT_PTR id, UINT interval, TickCount& count) {
    if (!g_initialised) return false;
    count.Restart();
    return SetTimer(g_window, id, interval, nullptr) != 0;
}

// Windows XP and Server 2003 embed the calendar as a child of the desktop's window, which died
// with the old shell: only a new process comes back there with its own mapping and hotkeys.
bool RestartKeepsHotkeys() {
    return !CoreClient::IsWin2000OrEarlier() && !CoreClient::IsVistaOrLater();
}

}  // namespace

DWORD CreateMainBkg(HINSTANCE instance) {
    WNDCLASSW bkg = {};
    bkg.lpfnWndProc = MainBkgWndProc;
    bkg.hInstance = instance;
    bkg.lpszClassName = kMainBkgClass;
    if (!RegisterClassW(&bkg)) return GetLastError();
    g_window = CreateWindowExW(WS_EX_TOOLWINDOW, kMainBkgClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                               instance, nullptr);
    return g_window ? 0 : GetLastError();
}

HWND MainBkgWindow() { return g_window; }

uint32_t InitMainBkg() {
    if (g_initialised) return 0;
    if (!g_window) return ERROR_INVALID_WINDOW_HANDLE;
    ShowWindow(g_window, SW_HIDE);
    if (!SetWindowPos(g_window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE))
        return GetLastError();
    g_taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
    if (g_taskbarCreated) AllowTaskbarCreatedThroughUipi(g_taskbarCreated);
    // Set last, so a failed resize leaves the counted timers and the watcher disabled and a later
    // call can try again. A failed message registration is no error: the window then merely
    // ignores taskbar restarts.
    g_initialised = true;
    return 0;
}

void EndMainBkg() {
    if (!g_initialised) return;
    // The shut-down timer is not in this list: it can run without initialisation and kills itself
    // in its own handler.
    for (UINT_PTR id : {kTimerMainPanelRefresh, kTimerSysTrayIconWatcher, kTimerFestaFlush}) KillTimer(g_window, id);
    g_taskbarCreated = 0;
    g_initialised = false;
}

void FocusMainBkg() {
    if (g_window) SetFocus(g_window);
}

void StartAsyncShutdownTimer() { SetTimer(g_window, kTimerAsyncShutdown, 1, nullptr); }

void ScheduleMainPanelRefresh() { StartCounted(kTimerMainPanelRefresh, kMainPanelRefreshIntervalMs, g_panelRefresh); }

void RestartFestaFlushTimer() { StartCounted(kTimerFestaFlush, kFestaFlushIntervalMs, g_festaFlush); }

void StartTrayWatcher() {
    if (g_initialised) SetTimer(g_window, kTimerSysTrayIconWatcher, kTrayWatcherIntervalMs, nullptr);
}

void StopTrayWatcher() {
    if (g_window) KillTimer(g_window, kTimerSysTrayIconWatcher);
}

void ShowCtrlPanelNoActivate() {
    if (!IsCtrlPanelReady() || IsLocked()) return;
    ShowWindow(CtrlPanelWindow(), SW_SHOWNOACTIVATE);
}

void HandleTaskbarCreated() {
    if (!IsAppStarted() || IsShuttingDown()) return;
    CoreClient::RefreshDesktopWindow();
    int32_t parent = 0;
    CoreClient::VBool desktopMode = CoreClient::kFalse;
    uint32_t status = CoreClient::GetEmbedParent(parent, desktopMode);
    // Without the shell's desktop the month window is a plain window (as at start-up, and as the
    // overlay takes it): a new process would find no desktop either.
    if (status == Calendar::kNoProgmanWindow) {
        status = 0;
        desktopMode = CoreClient::kFalse;
        // Window handles carry only 32 significant bits, even in a 64-bit process, so one fits the
        // int32_t and is widened again for SetParent below.
        parent = static_cast<int32_t>(reinterpret_cast<intptr_t>(GetDesktopWindow()));
    }
    // An embedded calendar, or a parent that could not be found, is not repaired in place: a new
    // process takes over. Only a plain window goes on to the steps below.
    if (status != 0 || desktopMode) {
        RestartApp(RestartKeepsHotkeys());
        return;
    }
    // The icon comes before the windows are touched, because its failure also ends in a restart
    // and would make the reattaching pointless.
    if (ReAddTrayIcon() != 0) {
        RestartApp(false);
        return;
    }
    SetParent(MainWindow(), reinterpret_cast<HWND>(static_cast<intptr_t>(parent)));
    ReattachCtrlPanel();
    if (!IsLocked()) DisplayCtrlPanel(true, true);
}

void PostSecondInstanceNotice() {
    if (g_noticePending) return;
    // The flag takes the result of the post: a failed post leaves it false, so the next request
    // tries again instead of waiting for a message that never comes.
    g_noticePending = PostMessageW(g_window, kMsgShowSecondInstanceNotice, 0, 0) != FALSE;
}

}  // namespace Velmora
