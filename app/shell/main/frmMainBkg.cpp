#include "frmMainBkg.h"

#include "AppMain.h"
#include "NotifyEntry.h"

namespace Velmora {
namespace {

const wchar_t kMainBkgClass[] = L"Velmora.frmMainBkg";
const UINT_PTR kTimerAsyncShutdown = 1;
const UINT kMsgShowSecondInstanceNotice = WM_APP + 1;  // private to this window

HWND g_window = nullptr;
bool g_initialised = false;
UINT g_taskbarCreated = 0;
bool g_noticePending = false;

void OnAsyncShutdownTimer() {
    KillTimer(g_window, kTimerAsyncShutdown);  // one shot, also when the shut-down shows a box
    RunAsyncShutdown();
}

void OnSecondInstanceNotice() {
    ShowSecondInstanceNotice();
    g_noticePending = false;
}

LRESULT CALLBACK MainBkgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_TIMER:
        if (wParam == kTimerAsyncShutdown) OnAsyncShutdownTimer();
        return 0;
    case kMsgShowSecondInstanceNotice:
        OnSecondInstanceNotice();
        return 0;
    case WM_CLOSE:
        return 0;  // only the shut-down ends this window
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

DWORD CreateMainBkg(HINSTANCE instance) {
    WNDCLASSW bkg = {};
    bkg.lpfnWndProc = MainBkgProc;
    bkg.hInstance = instance;
    bkg.lpszClassName = kMainBkgClass;
    if (!RegisterClassW(&bkg)) return GetLastError();
    // A hidden top-level window (not message-only): the shell's broadcasts must reach it.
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
    g_initialised = true;
    return 0;
}

void EndMainBkg() {
    if (!g_initialised) return;
    g_taskbarCreated = 0;
    g_initialised = false;
}

void FocusMainBkg() {
    if (g_window) SetFocus(g_window);
}

void StartAsyncShutdownTimer() { SetTimer(g_window, kTimerAsyncShutdown, 1, nullptr); }

void PostSecondInstanceNotice() {
    if (g_noticePending) return;
    g_noticePending = PostMessageW(g_window, kMsgShowSecondInstanceNotice, 0, 0) != FALSE;
}

}  // namespace Velmora
