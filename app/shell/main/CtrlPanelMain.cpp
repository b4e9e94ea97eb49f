// The overlay's module: set-up and end, its place over the month panel, its owner, the menu
// date and the options it keeps.
#include "CtrlPanelMain.h"

#include "Actions.h"
#include "AppMain.h"
#include "AppMainMonth.h"
#include "CtrlPanelState.h"
#include "CustPopMenuEvtProc.h"
#include "CustPopMenuModule.h"
#include "ErrCodes.h"
#include "CalendarFontColorDefine.h"
#include "LockMode.h"
#include "WindowsVer.h"
#include "common/Statuses.h"
#include "WindowOwner.h"
#include "frmMain.h"

namespace Velmora {
namespace {

// The overlay takes the month window's background colour (the fonts and colours are applied by
// then).
void TakeBackgroundColour() {
    // The panel owns its brush, so the previous one is deleted before a new one takes its place;
    // otherwise each repeated set-up would leak a GDI object.
    CtrlPanelForm& panel = Panel();
    panel.backColour = FontColorTable().m_dwBkgColor;
    if (panel.backBrush) DeleteObject(panel.backBrush);
    panel.backBrush = CreateSolidBrush(panel.backColour);
}

}  // namespace

// The initialised flag is set last, so after a failure the functions that test it still refuse to
// act and a later call runs the set-up again. Once it has succeeded, further calls return 0 and
// ignore the config.
uint32_t InitCtrlPanel(const CoreClient::AppConfig& config) {
    CtrlPanelForm& panel = Panel();
    if (panel.initialised) return 0;
    if (!panel.window) return ERROR_INVALID_WINDOW_HANDLE;
    // The layered style must be on the window first; SetLayeredWindowAttributes fails without it.
    if (!Forms::AddExStyle(panel.window, WS_EX_LAYERED)) return GetLastError();
    if (!SetLayeredWindowAttributes(panel.window, 0, GetPublishSettings().ctrlPanelAlpha, LWA_ALPHA))
        return GetLastError();
    // Kept before attaching, because AttachCtrlPanel may replace the owner and needs this one to
    // give back outside desktop mode.
    panel.initialOwner = Forms::OwnerOf(panel.window);
    uint32_t status = AttachCtrlPanel();
    if (status != 0) return status;
    panel.edgeArrows = config.m_blEnableEdgeArrow != 0;
    panel.mainWindowProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(panel.mainWindow, GWLP_WNDPROC));
    if (!panel.mainWindowProc) return GetLastError();
    panel.flatArrows = IsFlatStyle();
    TakeBackgroundColour();
    // The popup menu: a rounded highlight, square in the flat style.
    status = InitPopMenu(panel.window, IsFlatStyle() ? 0 : 5, DispatchPopMenuCommand);
    if (status == 0) {
        status = BuildPopupMenu(IsLockAvailable());
        // The menu module was already started, so a failed build ends it again before the status
        // is returned.
        if (status != 0) EndPopMenu();
    }
    if (status != 0) return status;
    panel.tip.SetMode(TipMode::MonthView);
    panel.tip.ForgetCells();
    panel.initialised = true;
    return 0;
}

// The flag is cleared last because StopDateTip does nothing once it is false, which would leave a
// tip and its timer behind. The capture is released only when the overlay itself holds it.
void EndCtrlPanel() {
    CtrlPanelForm& panel = Panel();
    if (!panel.initialised) return;
    StopDateTip();
    panel.adjust.Stop();
    panel.inactiveLocked.Stop();
    if (GetCapture() == panel.window) ReleaseCapture();
    EndPopMenu();
    panel.mainWindowProc = nullptr;
    panel.flatArrows = false;
    panel.initialised = false;
}

// Both rectangles start in screen pixels and go through the same mapping when the overlay is a
// child, so they can be compared and the target handed to SetWindowPos. An overlay already in
// place is not moved.
void AlignCtrlPanel() {
    CtrlPanelForm& panel = Panel();
    if (!panel.initialised) return;
    RECT target;
    HWND picture = MainForm().Control(kPicMainPanel);
    if (!picture || !GetWindowRect(picture, &target)) return;
    HWND window = panel.window;
    if (IsIconic(window) || IsZoomed(window)) ShowWindow(window, IsWindowVisible(window) ? SW_SHOWNOACTIVATE : SW_HIDE);
    // A child of the desktop's window lies in that window's terms.
    if (GetWindowLongW(window, GWL_STYLE) & WS_CHILD)
        MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&target), 2);
    RECT present;
    GetWindowRect(window, &present);
    if (GetWindowLongW(window, GWL_STYLE) & WS_CHILD)
        MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&present), 2);
    if (EqualRect(&present, &target)) return;
    SetWindowPos(window, nullptr, target.left, target.top, target.right - target.left, target.bottom - target.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// The tip goes at once, not with the delayed alignment, so it does not stay beside a panel that is
// moving.
void ScheduleAlignCtrlPanel() {
    StopDateTip();
    Panel().adjust.Start(Panel().window);
}

// Windows XP and Server 2003 draw an embedded overlay only as a child of the desktop's window;
// the others take it as the owner in desktop mode and keep the first owner otherwise.
uint32_t AttachCtrlPanel() {
    CtrlPanelForm& panel = Panel();
    int32_t parent = 0;
    CoreClient::VBool desktopMode = CoreClient::kFalse;
    uint32_t status = CoreClient::GetEmbedParent(parent, desktopMode);
    // The core hands the window over as a 32-bit number; going through intptr_t widens it to
    // pointer size in a 64-bit build.
    HWND embed = reinterpret_cast<HWND>(static_cast<intptr_t>(parent));
    // Without the shell's desktop the core keeps the month window a plain window (it starts
    // all the same), and the overlay stays with it instead of ending the program.
    if (status == Calendar::kNoProgmanWindow) {
        status = 0;
        desktopMode = CoreClient::kFalse;
        // Matters only for the SetParent branch, where the desktop as parent makes the overlay
        // top-level; with desktopMode false the owner branch takes the first owner.
        embed = GetDesktopWindow();
    }
    if (status != 0) return status;
    if (CoreClient::IsWin2000OrEarlier() || CoreClient::IsVistaOrLater()) {
        if (!Forms::SetOwner(panel.window, desktopMode ? embed : panel.initialOwner)) return GetLastError();
        return 0;
    }
    if (!SetParent(panel.window, embed)) return GetLastError();
    return 0;
}

uint32_t ReattachCtrlPanel() {
    if (!Panel().initialised) return CoreClient::kClientFailure;
    return AttachCtrlPanel();
}

// The date is fixed before the menu opens, since the cursor moves off the cell while the user
// picks an item. Year, month and day stay 0 when the cursor is on no cell or an empty one; from
// the tray they are today's.
uint32_t ShowPopupMenuAt(bool fromTray) {
    CtrlPanelForm& panel = Panel();
    if (!panel.initialised || panel.menuShowing) return CoreClient::kClientFailure;
    panel.menuYear = 0;
    panel.menuMonth = panel.menuDay = 0;
    panel.menuInfoHalf = false;
    if (fromTray) {
        SYSTEMTIME today;
        GetLocalTime(&today);
        panel.menuYear = today.wYear;
        panel.menuMonth = static_cast<uint8_t>(today.wMonth);
        panel.menuDay = static_cast<uint8_t>(today.wDay);
    } else {
        int cell = -1, day = 0;
        bool infoHalf = false;
        POINT cursor;
        if (HitTestDateCell(cell, infoHalf, cursor) == 0 && GetCellDay(cell, day) == 0) {
            GetShownMonth(panel.menuYear, panel.menuMonth);
            panel.menuDay = static_cast<uint8_t>(day);
            panel.menuInfoHalf = infoHalf;
        }
    }
    ResetCtrlStatus();
    // Set around the call so that a second request arriving while ShowPopMenu runs is refused.
    panel.menuShowing = true;
    ShowPopMenu();
    panel.menuShowing = false;
    return 0;
}

// The values outlast the menu until the next one opens; a zero day means that no date was under
// the cursor.
void GetMenuDate(int32_t& year, uint8_t& month, uint8_t& day, bool& infoHalf) {
    const CtrlPanelForm& panel = Panel();
    const bool ready = panel.initialised;
    year = ready ? panel.menuYear : 0;
    month = ready ? panel.menuMonth : 0;
    day = ready ? panel.menuDay : 0;
    infoHalf = ready && panel.menuInfoHalf;
}

// Lock availability is asked again here, so a change since the last build shows in the new menu.
uint32_t RebuildPopupMenu() {
    if (!Panel().initialised) return CoreClient::kClientFailure;
    DestroyPopMenu();
    return BuildPopupMenu(IsLockAvailable());
}

// The caption names what a click will do, so a locked calendar offers to unlock. Without lock
// support the item is not touched, as the menu was built with the same answer.
void UpdateLockMenuItem(bool locked) {
    if (!Panel().initialised || !IsLockAvailable()) return;
    SetPopMenuItemCaption(LockMenuItemIndex(), locked ? L"解锁" : L"锁定");
    SetPopMenuItemState(LockMenuItemIndex(), locked);
}

uint32_t SetEdgeArrowEnabled(bool enabled) {
    if (!Panel().initialised) return CoreClient::kClientFailure;
    Panel().edgeArrows = enabled;
    return 0;
}

// On failure the output keeps the caller's value, so the status must be checked first.
uint32_t GetEdgeArrowEnabled(bool& enabled) {
    if (!Panel().initialised) return CoreClient::kClientFailure;
    enabled = Panel().edgeArrows;
    return 0;
}

bool IsFlatArrowStyle() { return Panel().initialised && Panel().flatArrows; }
bool IsCtrlPanelReady() { return Panel().initialised; }
// Depends on the window alone, so it can be true before set-up or after EndCtrlPanel.
bool IsCtrlPanelVisible() { return Panel().window && IsWindowVisible(Panel().window); }

void StartLockedPanelTimer() {
    if (Panel().initialised && IsLocked()) Panel().inactiveLocked.Start(Panel().window);
}

}  // namespace Velmora
