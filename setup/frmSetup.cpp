#include "frmSetup.h"

#include "Form.h"
#include "OnInstanceRunning.h"
#include "Twips.h"
#include "frmSetupIds.h"
#include "frmSetupMain.h"

namespace Kelvarn {
namespace {

// The client area in twips; the frame is added around it.
const int kClientWidth = 4740;
const int kClientHeight = 2505;
// A fixed single border with the close box only.
const DWORD kSetupStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
const DWORD kPictureStyle = SS_BITMAP;  // hidden until ShowPicture picks one
const DWORD kButtonStyle = WS_TABSTOP | BS_PUSHBUTTON;
const wchar_t kMailText[] = L"songyan@example.com";

Forms::Form g_form;
WNDPROC g_editProc = nullptr;

Forms::ControlSpec Picture(int id, const wchar_t* bitmap) {
    return {L"STATIC", id, 0, 120, 120, 4500, 1800, bitmap, kPictureStyle, 0, nullptr};
}

Forms::ControlTable SetupControls() {
    // A picture's text names its BITMAP resource (kBitmapFirst + n for picture n).
    return {
        Picture(kPicNotSupportId, L"#10"),
        Picture(kPicWinXPId, L"#11"),
        Picture(kPicWin2KId, L"#12"),
        Picture(kPicWinVistaInstallId, L"#13"),
        Picture(kPicWinVistaUninstallId, L"#14"),
        {L"BUTTON", kCmdInstall, 0, 2475, 2040, 1010, 300, L"安装", kButtonStyle, 0, nullptr},
        {L"BUTTON", kCmdUninstall, 0, 2475, 2040, 1010, 300, L"卸载", kButtonStyle, 0, nullptr},
        {L"BUTTON", kCmdClose, 0, 3615, 2040, 1010, 300, L"关闭", kButtonStyle | WS_VISIBLE, 0, nullptr},
        {L"EDIT", kTxtMail, 0, 120, 2093, 2295, 195, kMailText, ES_READONLY | ES_AUTOHSCROLL | WS_VISIBLE, 0, nullptr},
    };
}

// Pressing the left button on the contact text selects all of it and drags the window, like a
// press anywhere else on the window.
LRESULT CALLBACK MailTextProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_LBUTTONDOWN) {
        SetFocus(edit);
        SendMessageW(edit, EM_SETSEL, 0, -1);
        DragWindow(GetParent(edit), MK_LBUTTON);
        return 0;
    }
    return CallWindowProcW(g_editProc, edit, message, wParam, lParam);
}

LRESULT OnCommand(HWND window, WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) != BN_CLICKED) return 0;
    // Only a button the user can see and press acts; a click sent to a hidden or disabled one
    // (or one that arrives while a flow waits) is refused.
    HWND button = reinterpret_cast<HWND>(lParam);
    if (!button || !IsWindowVisible(button) || !IsWindowEnabled(button)) return 0;
    switch (LOWORD(wParam)) {
    case kCmdInstall:
        OnInstallClicked();
        break;
    case kCmdUninstall:
        OnUninstallClicked();
        break;
    case kCmdClose:
        PostMessageW(window, WM_CLOSE, 0, 0);
        break;
    }
    return 0;
}

LRESULT OnClose(HWND window) {
    if (IsSetupBusy()) return 0;  // regsvr32 or a message of a flow still runs
    ResetSetup();
    ReleaseSingleInstance();
    DestroyWindow(window);
    return 0;
}

LRESULT CALLBACK SetupWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        return OnCommand(window, wParam, lParam);
    case WM_TIMER:
        if (wParam == kTimerUninstall) OnUninstallTimer();
        return 0;
    case WM_LBUTTONDOWN:
        DragWindow(window, static_cast<UINT>(wParam));
        return 0;
    case WM_CTLCOLORSTATIC:
        // The read-only contact text on the window's own face, not the grey of a read-only box.
        SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    case WM_CLOSE:
        return OnClose(window);
    case WM_DESTROY:
        g_form.WindowDestroyed();
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The frame around the client area of the design, centred on the screen's work area.
void PlaceWindow(HWND window) {
    RECT frame = {0, 0, Forms::TwipsToPixelsX(kClientWidth), Forms::TwipsToPixelsY(kClientHeight)};
    AdjustWindowRectEx(&frame, kSetupStyle, FALSE, 0);
    int width = frame.right - frame.left, height = frame.bottom - frame.top;
    RECT work;
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0))
        work = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    int left = work.left + (work.right - work.left - width) / 2;
    int top = work.top + (work.bottom - work.top - height) / 2;
    SetWindowPos(window, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

DWORD CreateSetupForm(HINSTANCE instance) {
    WNDCLASSW setupClass = {};
    setupClass.lpfnWndProc = SetupWindowProc;
    setupClass.hInstance = instance;
    setupClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    setupClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    setupClass.lpszClassName = kSetupWindowClass;
    if (!RegisterClassW(&setupClass)) return GetLastError();
    const Forms::FormSpec form = {kSetupWindowClass, kSetupCaption, kClientWidth, kClientHeight, kSetupStyle, 0};
    DWORD status = g_form.Create(form, SetupControls(), instance, nullptr);
    if (status != 0) return status;
    PlaceWindow(g_form.Window());
    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    for (const Forms::ControlSpec& control : SetupControls())
        SendMessageW(g_form.Control(control.id), WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    HWND mail = g_form.Control(kTxtMail);
    g_editProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(mail, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MailTextProc)));
    return 0;
}

HWND SetupWindow() { return g_form.Window(); }
HWND SetupControl(int id) { return g_form.Control(id); }

}  // namespace Kelvarn
