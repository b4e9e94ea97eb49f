/*
 * Supplies the window pieces that dialogs are assembled from: classes, font, tooltips, size,
 * position and the modal loop. The frame class lets controls sit inside a container while the form
 * still handles their messages. Sizing belongs before centring, because centring measures the
 * window as it stands.
 */
#include "DialogParts.h"

#include <commctrl.h>

#include "LateSystemApis.h"
#include "Twips.h"

namespace Forms {

const wchar_t kFrameClass[] = L"VelmoraFrame";

namespace {

// Sends what child controls report on to the frame's parent and returns the parent's answer, so
// colour brushes and notification results reach the control. Nested frames pass a message up level
// by level.
LRESULT CALLBACK FrameWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
        return SendMessageW(GetParent(window), message, wParam, lParam);
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

// The font is set without a redraw; returning TRUE keeps the enumeration going.
BOOL CALLBACK SetChildFont(HWND child, LPARAM font) {
    SendMessageW(child, WM_SETFONT, static_cast<WPARAM>(font), FALSE);
    return TRUE;
}

}  // namespace

bool RegisterFrameClass(HINSTANCE instance) {
    WNDCLASSW frame = {};
    // Registering a class name twice fails, so a class that is already there counts as success.
    if (GetClassInfoW(instance, kFrameClass, &frame)) return true;
    frame.lpfnWndProc = FrameWndProc;
    frame.hInstance = instance;
    frame.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    // A system colour given as a class brush needs 1 added, so that colour 0 is not taken for no
    // brush.
    frame.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    frame.lpszClassName = kFrameClass;
    return RegisterClassW(&frame) != 0;
}

bool RegisterDialogClass(HINSTANCE instance, const wchar_t* className, WNDPROC procedure, UINT style) {
    WNDCLASSW dialog = {};
    // A class found under this name is kept as it is; the procedure and style passed in then have
    // no effect.
    if (!GetClassInfoW(instance, className, &dialog)) {
        dialog.style = style;
        dialog.lpfnWndProc = procedure;
        dialog.hInstance = instance;
        dialog.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
        dialog.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        dialog.lpszClassName = className;
        if (!RegisterClassW(&dialog)) return false;
    }
    return RegisterFrameClass(instance);
}

void UseDialogFont(HWND window) {
    // The enumeration also descends into children of children, so controls inside frames get the
    // font too. It is a stock object and needs no deleting.
    EnumChildWindows(window, SetChildFont, reinterpret_cast<LPARAM>(GetStockObject(DEFAULT_GUI_FONT)));
}

HWND CreateToolTips(HWND form) {
    const INITCOMMONCONTROLSEX tips = {sizeof tips, ICC_WIN95_CLASSES};
    LateApis::InitCommonControlsEx(&tips);
    return CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, form, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

void AddToolTip(HWND tips, HWND form, HWND control, const wchar_t* text) {
    if (!tips || !control) return;
    TOOLINFOW tool = {};
    tool.cbSize = TTTOOLINFOW_V1_SIZE;  // the record every common-controls version knows
    // The tool is identified by its window handle, and the tooltip subclasses the control to see
    // its mouse messages, so the form need not relay them.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = form;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = const_cast<wchar_t*>(text);
    SendMessageW(tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void SetClientSizeTwips(HWND window, int width, int height) {
    // The rectangle starts as the client area and grows outwards by the frame. A client of 200 x
    // 100 might become -3, -22, 203, 103, an outer size of 206 x 125, hence the subtractions
    // below.
    RECT rect = {0, 0, TwipsToPixelsX(width), TwipsToPixelsY(height)};
    AdjustWindowRectEx(&rect, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)));
    SetWindowPos(window, nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CenterWindow(HWND window, HWND owner) {
    RECT area;
    // A hidden owner counts as none, so the dialog does not appear over something the user cannot
    // see.
    if (!owner || !IsWindowVisible(owner) || !GetWindowRect(owner, &area)) {
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    }
    RECT own;
    GetWindowRect(window, &own);
    const int width = own.right - own.left, height = own.bottom - own.top;
    int x = area.left + (area.right - area.left - width) / 2;
    int y = area.top + (area.bottom - area.top - height) / 2;
    // A dialog centred over a small owner near the edge stays on the screen.
    RECT screen;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &screen, 0);
    // With a right edge of 1920, a 400 wide dialog over an owner from 1700 to 1900 starts at 1600,
    // would end at 2000, and moves to 1520. Left and top are corrected last, so a dialog larger
    // than the work area keeps its caption and top left corner in view.
    if (x + width > screen.right) x = screen.right - width;
    if (y + height > screen.bottom) y = screen.bottom - height;
    if (x < screen.left) x = screen.left;
    if (y < screen.top) y = screen.top;
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

std::wstring WindowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    // The reported length can exceed the real one, so the text is cut to the characters actually
    // copied; a failure gives an empty string.
    text.resize(static_cast<size_t>(GetWindowTextW(window, &text[0], length + 1)));
    return text;
}

void RunModalLoop(HWND dialog, HWND owner, const volatile bool& running) {
    if (owner) EnableWindow(owner, FALSE);
    MSG message;
    // The flag is looked at only between messages, and GetMessageW blocks while the queue is
    // empty. With no window filter, the thread's other windows keep painting.
    while (running) {
        BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(message.wParam));  // for the loop outside
            break;
        }
        if (got == -1) break;
        // A message taken here has already been dispatched and must not be dispatched a second
        // time.
        if (IsDialogMessageW(dialog, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    if (owner) {
        // The owner is enabled before it is activated, so that it can take keyboard input again.
        EnableWindow(owner, TRUE);
        SetActiveWindow(owner);
    }
}

}  // namespace Forms
