/*
 * Turns the width commands into a single rescale of the main window, with widths in twips. Each
 * command picks its width from the saved status, a step, the core's default or the present window.
 * The scaling runs between BeginPanelUpdate and EndPanelUpdate, so the panel reaches the screen in
 * one copy. KeepMainWindowOnScreen comes last because it needs the final size, and it also has the
 * input overlay aligned.
 */
#include "MainWindowWidth.h"

#include <windows.h>

#include "Actions.h"
#include "AppMain.h"
#include "CtrlPanelMain.h"
#include "FrmMainScaleFunction.h"
#include "MainPanelSmoothDraw.h"
#include "MainScale.h"
#include "Rounding.h"
#include "Twips.h"
#include "frmMain.h"

namespace Velmora {
namespace {

bool IsMinimisedOrMaximised() { return IsIconic(MainWindow()) || IsZoomed(MainWindow()); }

// The outer width, borders included, taken from the window itself, so it also reflects a size that
// no command here has set.
int32_t CurrentWidth() {
    RECT rect;
    GetWindowRect(MainWindow(), &rect);
    return Forms::PixelsToTwipsX(rect.right - rect.left);
}

// Every width change: drawn off screen once, the today mark following its cell.
void RescaleTo(int32_t width) {
    BeginPanelUpdate();
    ScaleMainWindow(width);
    // Has to follow the scaling, because it reads the day label's rectangle, and precede
    // EndPanelUpdate, which draws the marker.
    PlaceTodayMarker();
    EndPanelUpdate();
    KeepMainWindowOnScreen();
}

}  // namespace

int32_t UsableSavedWidth(uint32_t saved) {
    // SM_CXSCREEN is the primary monitor's width, so that is the upper limit even on a wider
    // desktop.
    return ClampSavedWidth(saved, GetMinDisplayWidth(), Forms::PixelsToTwipsX(GetSystemMetrics(SM_CXSCREEN)));
}

void ApplyDisplayWidth(const CoreClient::DisplayStatus& status) {
    BeginPanelUpdate();
    ScaleMainWindow(UsableSavedWidth(status.m_dwDisplayWidth));
    EndPanelUpdate();
    KeepMainWindowOnScreen();
}

void StepDisplayWidth(bool enlarge) {
    if (IsLocked() || IsMinimisedOrMaximised()) return;
    const WidthLimits limits = {GetMinDisplayWidth(), GetMaxDisplayWidth()};
    RescaleTo(NextDisplayWidth(CurrentWidth(), enlarge, limits));
}

void ResetDisplayWidth() {
    if (IsLocked()) return;
    int32_t width = 0;
    if (CoreClient::GetDefaultDisplayWidth(width) != 0) return;
    RescaleTo(width);
}

void RescaleMainWindow() { RescaleTo(CurrentWidth()); }

void KeepMainWindowOnScreen() {
    HWND window = MainWindow();
    // This return also skips the overlay's alignment at the end.
    if (IsMinimisedOrMaximised()) return;
    RECT rect;
    if (!GetWindowRect(window, &rect)) return;
    // The virtual screen: a window on a second monitor left or above the first one stays there.
    RECT screen = {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN), 0, 0};
    // The origin may be negative: a left edge of -1920 and a width of 3840 give a right edge of
    // 1920.
    screen.right = screen.left + GetSystemMetrics(SM_CXVIRTUALSCREEN);
    screen.bottom = screen.top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
    // The style is tested first, since GetParent would return the owner for a popup window.
    HWND parent = (GetWindowLongW(window, GWL_STYLE) & WS_CHILD) ? GetParent(window) : nullptr;
    if (parent) {
        // Embedded in the desktop: its place and its "screen" are the parent's.
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
        GetClientRect(parent, &screen);
    }
    const LONG width = rect.right - rect.left, height = rect.bottom - rect.top;
    LONG left = rect.left, top = rect.top;
    // Only a window wholly outside is moved. With the screen's top at 0 and a height of 300, a top
    // of -300 becomes 0, while -299 still shows one row and stays.
    if (top + height <= screen.top) top = screen.top;
    if (left + width <= screen.left) left = screen.left;
    // With a screen from 0 to 1080 and a height of 300, a top of 1080 becomes 780. A window taller
    // than the screen is left alone, as this would push its top edge above the screen.
    if (top >= screen.bottom && height <= screen.bottom - screen.top) top = screen.bottom - height;
    if (left >= screen.right && width <= screen.right - screen.left) left = screen.right - width;
    if (left != rect.left || top != rect.top)
        SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The input overlay follows the window's new size and place.
    ScheduleAlignCtrlPanel();
}

}  // namespace Velmora
