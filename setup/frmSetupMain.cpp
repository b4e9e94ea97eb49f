/*
 * Drives installing and uninstalling as two flows over one shared g_state. InitSetup has to run
 * first, since until then installing and uninstalling return failure and RefreshPicture does
 * nothing. An install finishes inside its click, while an uninstall is split: the click checks,
 * asks and starts a timer, and later ticks wait for the main program and then unregister the
 * components. Message boxes and the regsvr32 wait serve window messages in the middle of a flow,
 * so handlers can be entered again; the busy count turns such calls away. Each flow ends by
 * setting the buttons and the picture to match its result.
 */
#include "frmSetupMain.h"

#include <string>

#include "MainProgramLink.h"
#include "RegComponentsDefine.h"
#include "SetupRules.h"
#include "common/Regsvr32.h"
#include "common/Statuses.h"
#include "frmSetup.h"
#include "frmSetupIds.h"

namespace Kelvarn {

namespace {

// Out of 255, so the window stays about 94% opaque.
const BYTE kWindowAlpha = 240;

// Kept outside the handlers because an uninstall has to carry its window and wait from the click
// to later timer ticks.
struct SetupState {
    bool initialised = false;
    VersionType type = kVersionNotSupported;
    HWND mainWindow = nullptr;  // the month window asked to exit, after the user's Yes
    ExitWait exitWait;
    int busy = 0;
} g_state;

// Marks a flow at work for as long as it runs.
class BusyScope {
public:
    // Tied to scope so that every return path of a handler, early ones included, gives the count
    // back.
    BusyScope() { ++g_state.busy; }
    ~BusyScope() { --g_state.busy; }
};

// MessageBoxW runs its own message loop, so timer ticks still reach the window while a text is up;
// the handlers hold a BusyScope across these calls.
void ShowMessage(const wchar_t* text) { MessageBoxW(SetupWindow(), text, kMessageTitle, MB_OK); }
void ShowMessage(const std::wstring& text) { ShowMessage(text.c_str()); }

void SetButton(int id, bool visible, bool enabled) {
    HWND button = SetupControl(id);
    if (!button) return;
    EnableWindow(button, enabled);
    ShowWindow(button, visible ? SW_SHOW : SW_HIDE);
}

// GetVersion packs the major version in the low byte and the minor in the next: 6.1 gives a low
// word of 0x0106.
WindowsVersion RunningVersion() { return WindowsVersionFromPacked(GetVersion()); }

// A component of Kelvarn's own folder, never of the current folder.
std::wstring ComponentPath(const wchar_t* file) {
    // An unknown folder gives an empty path, not the bare file name, which could be looked up
    // elsewhere. The parts are joined as they are, so the folder must end in its separator.
    std::wstring folder = Calendar::ExecutableFolder();
    return folder.empty() ? std::wstring() : folder + file;
}

// An empty path and a folder of that name both count as missing.
bool FileExists(const std::wstring& path) {
    DWORD attributes = path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// regsvr32 on one component, awaited with the window's messages served: its exit code decides;
// a failed start and the time-out are failures too.
Calendar::Status RunRegsvr32(const std::wstring& path, bool unregister) {
    // Checked first so that the user learns which component is missing; the click or tick handler
    // then adds its own failure message.
    if (!FileExists(path)) {
        ShowMessage(L"缺少组件:" + GetFileNameOfPath(path));
        return Calendar::kGenericFailure;
    }
    // Clicks and timer ticks are dispatched inside this call, so callers must already be marked
    // busy.
    int exitCode = Calendar::RunRegsvr32(path, unregister, Calendar::Regsvr32Wait::PumpMessages);
    return exitCode == 0 ? Calendar::kOk : Calendar::kGenericFailure;
}

// The control library, then the core library only when the first succeeded.
Calendar::Status RegisterComponents(bool unregister) {
    // Stops at the first failure without undoing the files already handled.
    for (const wchar_t* file : kComponentFiles) {
        Calendar::Status status = RunRegsvr32(ComponentPath(file), unregister);
        if (status != Calendar::kOk) return status;
    }
    return Calendar::kOk;
}

// Components already registered count as success without running regsvr32. After a run its exit
// code is not enough: the registration is looked up again.
Calendar::Status InstallComponents() {
    if (!g_state.initialised) return Calendar::kGenericFailure;
    if (AreComponentsRegistered()) return Calendar::kOk;
    Calendar::Status status = RegisterComponents(false);
    if (status != Calendar::kOk) return status;
    return AreComponentsRegistered() ? Calendar::kOk : Calendar::kGenericFailure;
}

// Uninstalled means none of the three classes can be created any more, not merely one of them.
Calendar::Status UninstallComponents() {
    if (!g_state.initialised) return Calendar::kGenericFailure;
    Calendar::Status status = RegisterComponents(true);
    if (status != Calendar::kOk) return status;
    return AreAllComponentsUnregistered() ? Calendar::kOk : Calendar::kGenericFailure;
}

// Also used when no wait is running: KillTimer then merely fails. The fresh ExitWait keeps ticks
// of this wait out of the next one.
void StopWaiting() {
    KillTimer(SetupWindow(), kTimerUninstall);
    g_state.mainWindow = nullptr;
    g_state.exitWait = ExitWait();
}

// Unregisters nothing itself: kOk means there was nothing to remove, kUninstallPending that the
// timer will finish the job.
Calendar::Status BeginUninstall() {
    if (!g_state.initialised) return Calendar::kGenericFailure;
    if (AreAllComponentsUnregistered()) return Calendar::kOk;  // nothing to do
    MainProgramProbe probe = ProbeMainProgram(false);
    // Only a live month window is asked; a mapping with a stale or foreign handle gets no
    // question and no request, and the wait below times out while that mapping stays.
    if (probe.window) {
        int answer = MessageBoxW(SetupWindow(),
                                 L"安装/卸载程序检测到待卸载的应用程序仍处于\r\n运行过程中,是否强行令其退出?",
                                 kMessageTitle, MB_YESNO);
        // A No ends as a failed uninstall, so the user sees the failure message and gets the
        // uninstall button back.
        if (answer != IDYES) return Calendar::kGenericFailure;
        SendExitRequest(probe.window);
    }
    // Runs even when no window was found, so unregistering has one path, through OnUninstallTimer.
    // The handle is kept for repeated requests.
    g_state.mainWindow = probe.window;
    g_state.exitWait.Start();
    if (!SetTimer(SetupWindow(), kTimerUninstall, kUninstallTickMs, nullptr)) {
        StopWaiting();
        return Calendar::kGenericFailure;
    }
    return kUninstallPending;
}

// The buttons change only after the message is closed. A failure offers uninstall again, a success
// offers install.
void ShowUninstallResult(Calendar::Status result, const wchar_t* success) {
    if (result == Calendar::kOk) {
        ShowMessage(success);
        SwitchButtons(0, true);
        RefreshPicture(false);
    } else {
        ShowMessage(L"卸载失败！");
        SwitchButtons(1, true);
        RefreshPicture(true);
    }
}

}  // namespace

void InitSetup() {
    g_state.type = kVersionNotSupported;
    SwitchButtons(0, false);
    HWND window = SetupWindow();
    // The layered style has to be set before SetLayeredWindowAttributes, which fails on a window
    // without it; the OR keeps the other extended styles.
    SetWindowLongW(window, GWL_EXSTYLE, GetWindowLongW(window, GWL_EXSTYLE) | WS_EX_LAYERED);
    SetLayeredWindowAttributes(window, 0, kWindowAlpha, LWA_ALPHA);
    g_state.initialised = true;
    ApplyVersionRules();
}

void ResetSetup() {
    StopWaiting();
    SwitchButtons(0, false);
    g_state.type = kVersionNotSupported;
    g_state.initialised = false;
}

void ApplyVersionRules() {
    g_state.type = VersionTypeOf(RunningVersion());
    // Only this type ever gets an enabled button; the others keep the install button visible but
    // greyed.
    if (g_state.type != kVersionVistaOrLater) {
        ShowPicture(PictureFor(g_state.type, false));
        SwitchButtons(0, false);
        return;
    }
    bool registered = AreComponentsRegistered();
    ShowPicture(PictureFor(g_state.type, registered));
    SwitchButtons(registered ? 1 : 0, true);
}

void SwitchButtons(int which, bool enabled) {
    if (which != 0 && which != 1) return;
    SetButton(kCmdInstall, which == 0, which == 0 && enabled);
    SetButton(kCmdUninstall, which == 1, which == 1 && enabled);
}

// An n outside the range hides all the pictures. For n = 2 only control 102 is shown.
void ShowPicture(int n) {
    for (int k = 0; k < kPictureCount; ++k) {
        HWND picture = SetupControl(kPicFirst + k);
        if (picture) ShowWindow(picture, k == n ? SW_SHOW : SW_HIDE);
    }
}

// Nothing is looked up here: the caller says which state to show, so a failed uninstall shows the
// registered picture.
void RefreshPicture(bool registered) {
    if (g_state.initialised) ShowPicture(PictureFor(g_state.type, registered));
}

void OnInstallClicked() {
    if (g_state.busy) return;
    BusyScope busy;
    // Greyed before the work starts, because the window keeps handling input while regsvr32 runs.
    SwitchButtons(0, false);
    if (InstallComponents() == Calendar::kOk) {
        ShowMessage(L"安装成功！");
        SwitchButtons(1, true);
        RefreshPicture(true);
    } else {
        ShowMessage(L"安装失败！");
        SwitchButtons(0, true);
        RefreshPicture(false);
    }
}

void OnUninstallClicked() {
    if (g_state.busy) return;
    BusyScope busy;
    SwitchButtons(1, false);
    Calendar::Status result = BeginUninstall();
    // Returning ends the BusyScope, which lets the ticks through. The uninstall button stays
    // disabled during the wait, so no second uninstall can be started from it.
    if (result == kUninstallPending) return;
    ShowUninstallResult(result, L"卸载成功，现在可删除松岩月笺所在目录！");
}

void OnUninstallTimer() {
    if (g_state.busy) return;  // a tick that arrives while regsvr32 of the last one runs
    BusyScope busy;
    MainProgramProbe probe = ProbeMainProgram(true);
    // Any other answer matches no case and leaves the timer running for the next tick, 500 ms
    // later.
    switch (g_state.exitWait.Tick(probe.running)) {
    case ExitWait::kSendAgain:
        SendExitRequest(g_state.mainWindow);
        return;
    case ExitWait::kGiveUp:
        StopWaiting();
        ShowMessage(L"卸载失败!等待应用程序退出超时,建议手动\r\n令其退出后重试.");
        SwitchButtons(1, true);
        RefreshPicture(true);
        return;
    case ExitWait::kUnregister:
        // The timer goes before regsvr32 starts, since that wait serves messages and would receive
        // further ticks.
        StopWaiting();
        ShowUninstallResult(UninstallComponents(), L"卸载成功！");
        return;
    }
}

// False between the ticks of a pending uninstall, as each tick holds its own BusyScope.
bool IsSetupBusy() { return g_state.busy != 0; }

void DragWindow(HWND window, UINT buttons) {
    if (!(buttons & MK_LBUTTON)) return;
    // The button press may have captured the mouse; it must be let go before the system's move
    // loop can take it. SendMessageW returns when the drag ends.
    ReleaseCapture();
    SendMessageW(window, WM_NCLBUTTONDOWN, HTCAPTION, 0);
}

}  // namespace Kelvarn
