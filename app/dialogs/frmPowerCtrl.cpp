// frmPowerCtrl: the countdown of a delayed power hotkey, always on top, with "do it now" and
// "cancel"; and the carrying out of a power action through the program's seam.
#include "Actions.h"
#include "AppMain.h"
#include "CoreInit.h"
#include "Dialog.h"
#include "DialogIds.h"
#include "DialogWindow.h"
#include "DialogParts.h"
#include "GDIPlusCachedImageDef.h"
#include "KeptPicture.h"
#include "PowerCountdown.h"
#include "PowerCtrl.h"
#include "PowerCtrlTexts.h"
#include "PowerSeam.h"

namespace Dialogs {
namespace {

const int kOpen = -1;
const UINT_PTR kTimerDelay = 1;
// One tick stands for one second of the countdown.
const UINT kTimerDelayMs = 1000;

LRESULT CALLBACK PowerCtrlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

const Forms::FormSpec kPowerForm = {kPowerCtrlClass, L"松岩月笺:电源控制", 3915, 1290, Forms::kDialogStyle,
                                    Forms::kDialogExStyle};

Forms::ControlTable PowerControls() {
    return {
        {kKeptPictureClass, kPicPowerCtrl, 0, 120, 120, 485, 485, L"", WS_VISIBLE, 0, nullptr},
        {L"STATIC", kLblPowerCtrlTip, 0, 720, 120, 3050, 585, L"", WS_VISIBLE, 0, nullptr},
        {L"BUTTON", kCmdDo, 0, 1650, 840, 1010, 300, L"立刻执行", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, nullptr},
        {L"BUTTON", kCmdCancel, 0, 2790, 840, 1010, 300, L"取消", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, nullptr},
    };
}

// A type without a picture, such as kPowerNone, gives 0.
int32_t ImageOfType(uint32_t type) {
    switch (type) {
    case kPowerShutdown: return ImageCache::lngImgShutdown;
    case kPowerRestart: return ImageCache::lngImgRestart;
    case kPowerStandby: return ImageCache::lngImgSuspend;
    case kPowerHibernate: return ImageCache::lngImgSleep;
    default: return 0;
    }
}

// Turns the core's status, where 0 is success, into the true-for-success form that GetPowerCtrlTip
// takes as its callback.
bool SplitSeconds(int32_t seconds, CoreClient::TimeSpan& span) { return CoreClient::SecondsToTimeSpan(seconds, span) == 0; }

// Kept outside the dialog because ExecutePowerCtrl uses its executing flag even when an action
// runs at once and no window was ever made.
PowerCountdown g_countdown;

class PowerCtrlDialog : public Forms::Dialog {
public:
    PowerCtrlDialog() : Dialog(OnClose::Destroy) {}

    // Calls Open directly rather than Display, so the window exists but stays hidden while Start
    // fills it. DisplayPowerCtrl shows it afterwards.
    bool MakeWindow() { return m_form.Window() || Open() == 0; }

    // StartPowerCtrl: the type's picture and words, the label and the timer, and on top.
    bool Start(uint32_t type, int32_t seconds) {
        // The countdown decides before any control is touched. True means the window should be
        // brought forward, false that there is nothing to show.
        switch (g_countdown.Begin(type, seconds)) {
        case PowerCountdown::Start::Refused:
            // Asking for no action puts an existing window back to its idle look; other refusals
            // leave what is on screen as it was.
            if (type == kPowerNone) ShowIdle();
            return false;
        case PowerCountdown::Start::Kept:
            // The countdown already running goes on, so its words, picture and timer stay
            // untouched.
            return true;
        case PowerCountdown::Start::Started:
            break;
        }
        HWND window = m_form.Window();
        m_picture.ShowImage(ImageOfType(type));
        const PowerActionWords& words = PowerWordsOf(type);
        SetWindowTextW(window, words.caption);
        SetWindowTextW(m_form.Control(kCmdDo), words.doButton);
        SetWindowTextW(m_form.Control(kLblPowerCtrlTip), GetPowerCtrlTip(seconds, type, SplitSeconds).c_str());
        // Setting a timer with the same number replaces the old one, so the first tick comes a
        // full interval after the start.
        SetTimer(window, kTimerDelay, kTimerDelayMs, nullptr);
        SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return true;
    }

    void OnTick() {
        const PowerCountdown::Tick tick = g_countdown.OnTick();
        HWND window = m_form.Window();
        switch (tick.step) {
        case PowerCountdown::Tick::Step::ShowSeconds:
            // Behind everything while a modal editor wants the user's attention.
            SetWindowPos(window, Velmora::IsModalEditorVisible() ? HWND_BOTTOM : HWND_TOPMOST, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            SetWindowTextW(m_form.Control(kLblPowerCtrlTip),
                           GetPowerCtrlTip(tick.seconds, tick.type, SplitSeconds).c_str());
            return;
        case PowerCountdown::Tick::Step::Execute:
            // No tick may close the window under the failure's message box, which it owns.
            KillTimer(window, kTimerDelay);
            // May stay here for as long as a message box is open; messages, including another
            // request to execute, are handled meanwhile.
            ExecutePowerCtrl(tick.type);
            break;
        case PowerCountdown::Tick::Step::Finish:
            break;
        }
        // Needed for the Finish step; after Execute the timer is already gone and the call does
        // nothing.
        KillTimer(window, kTimerDelay);
        // Closing also resets the countdown, through OnClosing.
        DisplayPowerCtrl(kPowerNone, 0, 0);
    }

    void OnDoNow() {
        // Stopped first, so that no tick can start or close anything while the action or its
        // message box is running.
        KillTimer(m_form.Window(), kTimerDelay);
        // The type is taken from the countdown before the close below resets it.
        ExecutePowerCtrl(g_countdown.Type());
        DisplayPowerCtrl(kPowerNone, 0, 0);
    }

    void FocusCancel() { SetFocus(m_form.Control(kCmdCancel)); }

protected:
    DWORD Open() override {
        HINSTANCE instance = GetModuleHandleW(nullptr);
        if (!KeptPicture::RegisterClass(instance)) return GetLastError();
        if (!Forms::RegisterDialogClass(instance, kPowerCtrlClass, PowerCtrlProc)) return GetLastError();
        // Made without an owner, unlike a dialog over the main window, so it takes its own place
        // in the window order.
        DWORD status = Forms::CreateDialogForm(m_form, kPowerForm, PowerControls(), instance, this, nullptr);
        if (status != 0) return status;
        m_picture.Attach(m_form.Control(kPicPowerCtrl));
        return 0;
    }

    // ResetPowerCtrl, then the window goes.
    void OnClosing() override {
        g_countdown.Reset();
        // Runs before the picture is released, because it clears that picture and stops the timer
        // of the window that is about to go.
        ShowIdle();
        m_picture.Release();
    }

private:
    void ShowIdle() {
        HWND window = m_form.Window();
        // Start can ask for the idle look, and a close can arrive, when no window exists.
        if (!window) return;
        m_picture.Clear();
        const PowerActionWords& idle = PowerWordsOf(kPowerNone);
        SetWindowTextW(m_form.Control(kCmdDo), idle.doButton);
        SetWindowTextW(window, idle.caption);
        SetWindowTextW(m_form.Control(kLblPowerCtrlTip), L"");
        KillTimer(window, kTimerDelay);
        SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }

    KeptPicture m_picture;
};

PowerCtrlDialog& TheDialog() {
    static PowerCtrlDialog dialog;
    return dialog;
}

LRESULT CALLBACK PowerCtrlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* dialog = Forms::DialogOfWindow<PowerCtrlDialog>(window, message, lParam);
    if (!dialog) return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
    case WM_CLOSE:
        // Closing the window means cancel: the countdown ends without the action.
        DisplayPowerCtrl(kPowerNone, 0, 0);
        return 0;
    case WM_TIMER:
        if (wParam == kTimerDelay) dialog->OnTick();
        return 0;
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == kCmdDo) dialog->OnDoNow();
        else if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == kCmdCancel) DisplayPowerCtrl(kPowerNone, 0, 0);
        return 0;
    }
    LRESULT result = 0;
    if (dialog->HandleCommonMessage(message, wParam, lParam, result)) return result;
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

void DisplayPowerCtrl(uint8_t type, int32_t delaySeconds, int show) {
    PowerCtrlDialog& dialog = TheDialog();
    if (show != kOpen) {
        // The type and delay are ignored on this path; callers pass kPowerNone and 0.
        dialog.Display(0);
        return;
    }
    // While a modal editor is up no countdown is opened, and the request is dropped rather than
    // kept for later.
    if (Velmora::IsModalEditorVisible()) return;
    // Remembered so that a refused start discards only a window made for this very request; one
    // that was there before stays.
    const bool existed = dialog.Window() != nullptr;
    if (!dialog.MakeWindow()) return;
    if (!dialog.Start(type, delaySeconds)) {
        if (!existed) dialog.Display(0);
        return;
    }
    HWND window = dialog.Window();
    if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    // The keyboard focus goes to cancel, so a key pressed by chance as the window jumps forward
    // doesn't trigger the action.
    dialog.FocusCancel();
}

uint32_t ExecutePowerCtrl(uint32_t type) {
    // A message box below keeps handling messages, so a second hotkey or click can come in here;
    // it is turned away as failed.
    if (g_countdown.Executing()) return kPowerFailed;
    g_countdown.SetExecuting(true);
    // Whether the program is published decides if the action is really carried out or merely
    // reported as ignored.
    const PowerCallResult result = DoPowerCall(ProgramPowerSystem(), type, Velmora::IsPublished());
    HWND owner = TheDialog().Window();
    if (result == PowerCallResult::Failed)
        CoreClient::ShowMsgBox(owner, std::wstring(L"无法") + PowerWordsOf(type).action, MB_OK);
    else if (result == PowerCallResult::IgnoredInDevelopment)
        CoreClient::ShowMsgBox(owner, L"忽略当前电源控制请求", MB_OK);
    // Lowered only after the message box has closed, which keeps repeated requests out for the
    // whole time.
    g_countdown.SetExecuting(false);
    // A request ignored in development counts as kPowerOk.
    return result == PowerCallResult::Failed ? kPowerFailed : kPowerOk;
}

void HotkeyPowerAction(uint32_t actionCode, const std::wstring& parameters) {
    const uint8_t type = PowerTypeOfHotkeyAction(actionCode);
    int32_t delay = 0;
    // An unreadable delay is logged and the action dropped; taking it as 0 would run the action at
    // once.
    if (!ReadPowerDelay(parameters, delay)) {
        CoreClient::CoreLogWrite(L"power hotkey " + std::to_wstring(actionCode) + L" ignored: its delay \"" +
                                 parameters + L"\" is no whole number of seconds");
        return;
    }
    // A delay of 60 opens the countdown, while 0 acts at once with no window. Both paths do
    // nothing while a modal editor is visible, the first through the check in DisplayPowerCtrl.
    if (delay != 0) DisplayPowerCtrl(type, delay, kOpen);
    else if (!Velmora::IsModalEditorVisible()) ExecutePowerCtrl(type);
}

}  // namespace Dialogs
