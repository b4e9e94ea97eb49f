// frmLockTip: shown when the user locks the calendar, naming the way back.
#include <windows.h>

#include <commctrl.h>

#include "Actions.h"
#include "Dialog.h"
#include "DialogIds.h"
#include "DialogWindow.h"
#include "DialogParts.h"
#include "GDIPlusCachedImageDef.h"
#include "KeptPicture.h"
#include "LateSystemApis.h"
#include "LockTip.h"
#include "LockTipText.h"
#include "frmMain.h"

namespace Dialogs {
namespace {

// Any show value other than this one closes the hint in DisplayLockTip.
const int kOpen = -1;

LRESULT CALLBACK LockTipProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

const Forms::FormSpec kLockTipForm = {kLockTipClass, L"松岩月笺:锁定", 3120, 1290, Forms::kDialogStyle,
                                      Forms::kDialogExStyle};

// The check box alone lacks WS_VISIBLE: InitLockTip shows it once the stored flag could be read.
// SS_NOTIFY on the label is needed for its tooltip, since a static control without it lets mouse
// messages fall through to the window below.
Forms::ControlTable LockTipControls() {
    return {
        {kKeptPictureClass, kPicUnlock, 0, 120, 120, 485, 485, L"", WS_VISIBLE, 0, nullptr},
        {L"STATIC", kLblLockTip, 0, 720, 120, 2265, 585, L"", WS_VISIBLE | SS_NOTIFY, 0, nullptr},
        {L"BUTTON", kChkNeverShow, 0, 120, 870, 1575, 255, L"以后不再提示", WS_TABSTOP | BS_AUTOCHECKBOX, 0, nullptr},
        {L"BUTTON", kLockTipCmdClose, 0, 1975, 840, 1010, 300, L"关闭", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0,
         nullptr},
    };
}

// Read once per opening, in SetLockTipText, so it has to be set before DisplayLockTip; a record
// set while the hint is up changes nothing on screen.
CoreClient::HotkeyRow g_unlockRecord;

class LockTipDialog : public Forms::Dialog {
public:
    LockTipDialog() : Dialog(OnClose::Destroy) {}

    // The user's close: the check box stored, then the window goes.
    void CloseByUser() {
        // The store comes first because it asks the check box for its state, and the box goes with
        // the window.
        SaveLockTip();
        Display(0);
    }

    void CloseWithoutStoring() {
        // With m_open cleared first, SaveLockTip returns at once if anything reaches it during
        // this close.
        m_open = false;
        Display(0);
    }

    // Shows the window and runs the messages until it closes, with the owner disabled.
    void RunModal() {
        Display(kOpen);
        HWND window = m_form.Window();
        // Without a window there is nothing to wait for, and entering the loop would leave the
        // main window disabled for no dialog.
        if (!window) return;
        SetFocus(m_form.Control(kLockTipCmdClose));
        // The loop watches m_running, which InitLockTip set while the window was being made and
        // OnClosing clears.
        Forms::RunModalLoop(window, Velmora::MainWindow(), m_running);
    }

protected:
    // Gives 0 on success, else the system's error. InitLockTip runs last because it works on the
    // finished controls.
    DWORD Open() override {
        HINSTANCE instance = GetModuleHandleW(nullptr);
        if (!KeptPicture::RegisterClass(instance)) return GetLastError();
        if (!Forms::RegisterDialogClass(instance, kLockTipClass, LockTipProc)) return GetLastError();
        DWORD status = Forms::CreateDialogForm(m_form, kLockTipForm, LockTipControls(), instance, this, Velmora::MainWindow());
        if (status != 0) return status;
        InitLockTip();
        return 0;
    }

    void OnClosing() override {
        m_open = false;
        // The flag falls before the message is posted, so the woken loop finds it false. Testing
        // it first means a close with no loop waiting posts nothing.
        if (m_running) {
            m_running = false;
            PostMessageW(nullptr, WM_NULL, 0, 0);  // wakes the modal loop
        }
        m_picture.Release();
        if (m_tooltip) DestroyWindow(m_tooltip);
        m_tooltip = nullptr;
    }

private:
    void InitLockTip() {
        m_picture.Attach(m_form.Control(kPicUnlock));
        m_picture.ShowImage(ImageCache::lngImgUnlockBig);
        SetLockTipText();
        CoreClient::AppConfig config = {};
        HWND check = m_form.Control(kChkNeverShow);
        // If the configuration can't be read, the box stays hidden and SaveLockTip stores nothing,
        // so an unknown flag is never overwritten.
        m_checkShown = CoreClient::GetAppConfig(config, CoreClient::kFalse) == 0;
        if (m_checkShown) {
            // The box asks the opposite of the stored flag: m_blShowLockTip at kFalse means "don't
            // show again", so the box starts checked. SaveLockTip turns it round again.
            SendMessageW(check, BM_SETCHECK, config.m_blShowLockTip == CoreClient::kFalse ? BST_CHECKED : BST_UNCHECKED,
                         0);
        }
        ShowWindow(check, m_checkShown ? SW_SHOW : SW_HIDE);
        m_open = true;
        m_running = true;
    }

    // The caption of the label and its tooltip.
    void SetLockTipText() {
        const std::wstring text = LockTipText(g_unlockRecord);
        HWND label = m_form.Control(kLblLockTip);
        SetWindowTextW(label, text.c_str());
        const INITCOMMONCONTROLSEX tips = {sizeof tips, ICC_WIN95_CLASSES};
        // The tooltip class has to be registered before CreateWindowExW can find it.
        LateApis::InitCommonControlsEx(&tips);
        m_tooltip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0,
                                    m_form.Window(), nullptr, GetModuleHandleW(nullptr), nullptr);
        if (!m_tooltip) return;
        TOOLINFOW tool = {};
        // The shorter first layout of the structure is accepted by old and new common controls
        // alike; version 5 refuses the longer one, and the tool would not be added.
        tool.cbSize = TTTOOLINFOW_V1_SIZE;
        // uId holds the label's handle rather than a number, and the tooltip subclasses the label
        // to see the mouse itself, so no messages need relaying here.
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = m_form.Window();
        tool.uId = reinterpret_cast<UINT_PTR>(label);
        // The tooltip keeps its own copy of the text, so the local string may end with this
        // method.
        tool.lpszText = const_cast<wchar_t*>(text.c_str());
        SendMessageW(m_tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }

    // The stored configuration is read again here: the settings dialog may have stored other
    // changes since the hint opened, and only the hint's own flag is the hint's to change.
    void SaveLockTip() {
        if (!m_open || !m_checkShown) return;
        CoreClient::AppConfig config = {};
        // A failed read ends the store; going on would write back the zeroed structure over all
        // other settings.
        if (CoreClient::GetAppConfig(config, CoreClient::kFalse) != 0) return;
        const bool checked = SendMessageW(m_form.Control(kChkNeverShow), BM_GETCHECK, 0, 0) == BST_CHECKED;
        config.m_blShowLockTip = checked ? CoreClient::kFalse : CoreClient::kTrue;
        CoreClient::SetAppConfig(config);
    }

    KeptPicture m_picture;
    HWND m_tooltip = nullptr;
    bool m_open = false;
    bool m_checkShown = false;
    // Cleared from a message handler that runs inside the modal loop, so the loop has to read it
    // afresh on each round.
    volatile bool m_running = false;
};

LockTipDialog& TheDialog() {
    static LockTipDialog dialog;
    return dialog;
}

LRESULT CALLBACK LockTipProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* dialog = Forms::DialogOfWindow<LockTipDialog>(window, message, lParam);
    // Messages that arrive before the dialog is tied to its window get the default handling.
    if (!dialog) return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
    case WM_CLOSE:
        dialog->CloseByUser();
        return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == kLockTipCmdClose && HIWORD(wParam) == BN_CLICKED) dialog->CloseByUser();
        else if (LOWORD(wParam) == IDCANCEL) dialog->CloseByUser();  // Esc, through the dialog keys
        return 0;
    }
    LRESULT result = 0;
    if (dialog->HandleCommonMessage(message, wParam, lParam, result)) return result;
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

void SetUnlockHotkey(const CoreClient::HotkeyRow& record) { g_unlockRecord = record; }

void DisplayLockTip(int show) {
    LockTipDialog& dialog = TheDialog();
    if (show != kOpen) {
        dialog.CloseByUser();
        return;
    }
    // The main window owns the hint, so it is brought back before the hint opens over it.
    Velmora::RestoreMainWindow();
    // A second request while the hint is up returns here, which keeps one modal loop from nesting
    // in another.
    if (dialog.IsOpen()) return;
    // Doesn't return until the hint has closed.
    dialog.RunModal();
}

bool IsLockTipVisible() { return TheDialog().IsOpen(); }

void UnloadLockTip() { TheDialog().CloseWithoutStoring(); }

}  // namespace Dialogs
