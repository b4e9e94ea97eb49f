// The overlay's form: its window procedure and the handlers of the mouse and the keys.
#include <windowsx.h>

#include "AppMain.h"
#include "CtrlPanelCommands.h"
#include "CtrlPanelMain.h"
#include "CtrlPanelState.h"
#include "CursorIds.h"
#include "LockMode.h"
#include "Twips.h"
#include "WindowClasses.h"
#include "frmMain.h"

namespace Velmora {
namespace {

// The one overlay object; Panel() hands out a reference to it, so code in other files changes the
// same state the handlers here read.
CtrlPanelForm g_panel;

// The high bit of GetKeyState marks a held key, which makes the SHORT negative. It tells the state
// as of the message being handled, not of this instant.
bool KeyIsDown(int virtualKey) { return GetKeyState(virtualKey) < 0; }

// Any message not listed counts as the left button, so a new button message needs a case here.
MouseButton ButtonOf(UINT message) {
    switch (message) {
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
        return MouseButton::Right;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
        return MouseButton::Middle;
    }
    return MouseButton::Left;
}

// Zones count from 1 and the array from 0, hence the minus one; without a zone the result is null
// and the callers fall back to the arrow.
HCURSOR ZoneCursor() {
    if (g_panel.zone == EdgeZone::None) return nullptr;
    return g_panel.arrows[g_panel.flatArrows ? 1 : 0][static_cast<int>(g_panel.zone) - 1];
}

void ShowZoneCursor() {
    HCURSOR arrow = ZoneCursor();
    SetCursor(arrow ? arrow : LoadCursor(nullptr, IDC_ARROW));
}

// The zone under the cursor, kept while a realignment is pending or a drag runs.
void UpdateEdgeZone(POINT at) {
    if (g_panel.adjust.Running() || g_panel.dragging) return;
    RECT client;
    GetClientRect(g_panel.window, &client);
    // EdgeZoneAt gets twips, so pixels are scaled first: at 96 dpi one pixel is 15 twips, and a
    // client area 400 pixels wide is passed as 6000.
    const float twipsX = static_cast<float>(Forms::TwipsPerPixelX());
    const float twipsY = static_cast<float>(Forms::TwipsPerPixelY());
    const EdgeZone zone = EdgeZoneAt(at.x * twipsX, at.y * twipsY, client.right * twipsX, client.bottom * twipsY,
                                     g_panel.edgeArrows);
    // The cursor is set here only when the zone changes; in between, WM_SETCURSOR keeps it.
    if (zone == g_panel.zone) return;
    g_panel.zone = zone;
    ShowZoneCursor();
}

// The month window moves by the cursor's way from the drag origin; the overlay follows at once.
void DragMainWindow(POINT at) {
    HWND main = g_panel.mainWindow;
    RECT window;
    // GetWindowRect answers screen coordinates, but MoveWindow wants a child's position relative
    // to its parent's client area, so for a child both corners are converted.
    GetWindowRect(main, &window);
    if (GetWindowLongW(main, GWL_STYLE) & WS_CHILD)
        MapWindowPoints(nullptr, GetParent(main), reinterpret_cast<POINT*>(&window), 2);
    // With the origin at (10, 10) and the cursor at (14, 9), a window at (100, 50) goes to (104,
    // 49). The origin stays unchanged, because the overlay moves along and the next position is
    // measured inside the moved overlay.
    MoveWindow(main, window.left + at.x - g_panel.dragOrigin.x, window.top + at.y - g_panel.dragOrigin.y,
               window.right - window.left, window.bottom - window.top, TRUE);
    StopDateTip();
    AlignCtrlPanel();
}

// Only ending a drag and the popup menu are handled here; every other command except None goes on
// to RunMonthCommand.
void RunCommand(PanelCommand command) {
    switch (command) {
    case PanelCommand::None:
        return;
    case PanelCommand::EndDrag:
        g_panel.dragging = false;
        return;
    case PanelCommand::PopupMenu:
        ShowPopupMenuAt(false);
        return;
    default:
        RunMonthCommand(command);
    }
}

// ---- events ----

// The press takes the keyboard focus (the form did that itself) and the mouse until the last
// button is up, so that a fast drag that leaves the overlay still follows.
void OnMouseDown(UINT message, LPARAM lParam) {
    // Focus and capture are taken before the editor check, and OnMouseUp gives the capture back
    // before its own check, so the two stay paired while an editor is open.
    SetFocus(g_panel.window);
    SetCapture(g_panel.window);
    StopDateTip();
    if (IsModalEditorVisible()) return;
    if (!PressStartsDrag(g_panel.zone, ButtonOf(message), IsLocked())) return;
    g_panel.dragging = true;
    // The signed macros matter: under capture the cursor may lie left of or above the overlay, and
    // -5 read as an unsigned word would be 65531.
    g_panel.dragOrigin = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

void OnMouseMove(WPARAM wParam, LPARAM lParam) {
    const POINT at = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (!IsModalEditorVisible()) {
        UpdateEdgeZone(at);
        if ((wParam & MK_LBUTTON) && g_panel.dragging) DragMainWindow(at);
    }
    StartDateTip(TipMode::MonthView);
}

void OnMouseUp(UINT message, WPARAM wParam) {
    // In a button-up message wParam names the buttons still down, so the capture lasts until the
    // last one is released. ReleaseCapture sends WM_CAPTURECHANGED at once, so dragging is already
    // false when the release command runs.
    if (!(wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) && GetCapture() == g_panel.window) ReleaseCapture();
    StopDateTip();
    if (IsModalEditorVisible()) return;
    RunCommand(ReleaseCommand(g_panel.zone, ButtonOf(message)));
}

// The second left press of a double click arrives here instead of in OnMouseDown, so it takes
// focus and capture itself for the release that follows. In an edge zone it does no more than
// that.
void OnDoubleClick() {
    SetFocus(g_panel.window);
    SetCapture(g_panel.window);
    if (IsModalEditorVisible() || g_panel.zone != EdgeZone::None) return;
    StopDateTip();
    RunCommand(DoubleClickCommand(g_panel.zone, g_panel.ctrlHeld));
}

// Commands run only for a key pressed without Shift, Ctrl or Alt. Ctrl itself therefore never runs
// one; it is just remembered in ctrlHeld for the next double click.
void OnKeyDown(WPARAM key) {
    if (IsModalEditorVisible()) return;
    const bool shift = KeyIsDown(VK_SHIFT), ctrl = KeyIsDown(VK_CONTROL), alt = KeyIsDown(VK_MENU);
    if (!shift && !ctrl && !alt) {
        StopDateTip();
        RunCommand(KeyDownCommand(static_cast<int>(key), false, false, false));
    }
    if (key == VK_CONTROL) g_panel.ctrlHeld = true;
}

void OnKeyUp(WPARAM key) {
    if (key == VK_CONTROL) g_panel.ctrlHeld = false;
}

// The wheel is the month window's: the core reports it from there to the callback.
LRESULT OnMouseWheel(WPARAM wParam, LPARAM lParam) {
    // Until the month window's procedure is known, the wheel message is dropped.
    if (!g_panel.mainWindowProc) return 0;
    return CallWindowProcW(g_panel.mainWindowProc, g_panel.mainWindow, WM_MOUSEWHEEL, wParam, lParam);
}

// The activation goes no further: the month window shows again beneath, without activation.
LRESULT OnActivate(WPARAM wParam) {
    const WORD state = LOWORD(wParam);
    // Once the overlay is inactive, the release of Ctrl may go to another window, so the
    // remembered key is cleared now rather than left stuck.
    if (state == WA_INACTIVE) ClearAllKeyStatus();
    else if (state == WA_ACTIVE || state == WA_CLICKACTIVE) ShowWindow(g_panel.mainWindow, SW_SHOWNA);
    // DefWindowProc would set the keyboard focus on activation; since it is not called, the focus
    // comes from SetFocus in the mouse handlers.
    return 0;
}

void OnTimer(UINT_PTR id) {
    switch (id) {
    case kTimerAdjCtrlPanel:
        if (g_panel.adjust.OnTimer(id)) AlignCtrlPanel();
        break;
    case kTimerInactiveLockedCtrlPanel:
        // The lock is checked again when the timer fires, so an overlay unlocked in the meantime
        // stays visible.
        if (g_panel.inactiveLocked.OnTimer(id) && IsLocked()) DisplayCtrlPanel(false, false);
        break;
    case kTimerDateInfoTip:
        OnDateTipTick();
        break;
    case kTimerDateInfoTipHide:
        OnDateTipHideTick();
        break;
    }
}

// Serves both WM_PAINT and WM_PRINTCLIENT. Without a background brush it fills with the stock
// grey, which needs no deletion.
void Paint(HDC dc) {
    RECT client;
    GetClientRect(g_panel.window, &client);
    FillRect(dc, &client, g_panel.backBrush ? g_panel.backBrush : static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
}

LRESULT CALLBACK CtrlPanelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    // With CS_DBLCLKS the second quick press of the right or middle button comes as a double
    // click; it is treated as a plain press.
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
        OnMouseDown(message, lParam);
        return 0;
    case WM_LBUTTONDBLCLK:
        OnDoubleClick();
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(wParam, lParam);
        return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        OnMouseUp(message, wParam);
        return 0;
    // Losing the capture, to another window or by ReleaseCapture, ends a drag, since the overlay
    // can no longer count on seeing the button go up.
    case WM_CAPTURECHANGED:
        g_panel.dragging = false;
        return 0;
    case WM_KEYDOWN:
        OnKeyDown(wParam);
        return 0;
    case WM_SYSKEYDOWN:
        OnKeyDown(wParam);
        break;  // Alt combinations still reach the system
    case WM_KEYUP:
    case WM_SYSKEYUP:
        OnKeyUp(wParam);
        break;
    case WM_KILLFOCUS:
        ResetCtrlStatus();
        return 0;
    case WM_SETCURSOR:
        // TRUE stops further processing, so the zone's cursor stays. Outside a zone DefWindowProc
        // sets the class cursor, the arrow.
        if (LOWORD(lParam) == HTCLIENT && ZoneCursor()) {
            SetCursor(ZoneCursor());
            return TRUE;
        }
        break;
    case WM_MOUSEWHEEL:
        return OnMouseWheel(wParam, lParam);
    case WM_ACTIVATE:
        return OnActivate(wParam);
    case WM_TIMER:
        OnTimer(wParam);
        return 0;
    case WM_ERASEBKGND:
        // Reports the background as erased; Paint fills the whole client area anyway, and erasing
        // first would only flicker.
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        Paint(dc);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_PRINTCLIENT:
        Paint(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_CLOSE:
        return 0;  // only the shut-down ends the overlay
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The rows are plain and flat, the columns follow the zone values less one: row 1, column 2
// belongs to the zone with value 3. A change in the order of the zones must be repeated here.
const int kArrowIds[2][4] = {
    {IDC_STEP_LEFT, IDC_STEP_RIGHT, IDC_STEP_DOWN, IDC_STEP_UP},
    {IDC_STEP_LEFT_FLAT, IDC_STEP_RIGHT_FLAT, IDC_STEP_DOWN_FLAT, IDC_STEP_UP_FLAT},
};

}  // namespace

CtrlPanelForm& Panel() { return g_panel; }

// Answers 0 or the Win32 error, which WinMain returns as the exit code. The month window must
// exist already, as it becomes the owner.
DWORD CreateCtrlPanelForm(HINSTANCE instance, HWND mainWindow) {
    WNDCLASSW panel = {};
    panel.style = CS_DBLCLKS;
    panel.lpfnWndProc = CtrlPanelProc;
    panel.hInstance = instance;
    panel.hCursor = LoadCursor(nullptr, IDC_ARROW);
    panel.lpszClassName = kCtrlPanelClass;
    if (!RegisterClassW(&panel)) return GetLastError();
    // Loaded once; resources of the executable, so they are never destroyed.
    for (int flat = 0; flat < 2; ++flat)
        for (int zone = 0; zone < 4; ++zone)
            g_panel.arrows[flat][zone] = LoadCursorW(instance, MAKEINTRESOURCEW(kArrowIds[flat][zone]));
    g_panel.mainWindow = mainWindow;
    // Owned by the month window, so that it always lies above it.
    g_panel.window = CreateWindowExW(WS_EX_TOOLWINDOW, kCtrlPanelClass, L"", WS_POPUP, 0, 0, 0, 0, mainWindow,
                                     nullptr, instance, nullptr);
    return g_panel.window ? 0 : GetLastError();
}

// Destroys the window directly, because its procedure ignores WM_CLOSE. The brush goes after the
// window that paints with it, and the cleared handles make a second call harmless.
void DestroyCtrlPanelForm() {
    if (g_panel.window) DestroyWindow(g_panel.window);
    g_panel.window = nullptr;
    if (g_panel.backBrush) DeleteObject(g_panel.backBrush);
    g_panel.backBrush = nullptr;
}

HWND CtrlPanelWindow() { return g_panel.window; }

// Does nothing until the panel is initialised. Hiding also drops the tip, the zone, a drag and the
// capture; showing is refused while a modal editor is visible.
void DisplayCtrlPanel(bool show, bool hideFirst) {
    if (!g_panel.initialised) return;
    HWND window = g_panel.window;
    if (!show) {
        StopDateTip();
        ResetCtrlStatus();
        if (GetCapture() == window) ReleaseCapture();
        ShowWindow(window, SW_HIDE);
        return;
    }
    if (IsModalEditorVisible()) return;
    ScheduleAlignCtrlPanel();
    if (hideFirst) ShowWindow(window, SW_HIDE);
    // SW_SHOWNA keeps size and position, while a minimised or maximised overlay needs
    // SW_SHOWNOACTIVATE to be restored. Neither activates it.
    ShowWindow(window, (IsIconic(window) || IsZoomed(window)) ? SW_SHOWNOACTIVATE : SW_SHOWNA);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void ResetCtrlStatus() {
    g_panel.zone = EdgeZone::None;
    g_panel.dragging = false;
    g_panel.dragOrigin = {0, 0};
    g_panel.ctrlHeld = false;
    // The default cursor again, when the cursor is over the overlay.
    POINT cursor;
    // SetCursor would also change the cursor over somebody else's window, hence the test for what
    // lies beneath it.
    if (GetCursorPos(&cursor) && WindowFromPoint(cursor) == g_panel.window) SetCursor(LoadCursor(nullptr, IDC_ARROW));
}

void ClearAllKeyStatus() { g_panel.ctrlHeld = false; }

}  // namespace Velmora
