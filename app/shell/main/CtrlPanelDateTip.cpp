// The overlay's info tip: the day cell under the cursor, the two counted tip timers and the
// tip of a date shown at the cursor.
#include <vector>

#include "AppMainMonth.h"
#include "CtrlPanelMain.h"
#include "CtrlPanelState.h"
#include "DateCellHit.h"
#include "ErrCodes.h"
#include "MainPanelSmoothDraw.h"
#include "Twips.h"
#include "frmInfoTip.h"
#include "frmMain.h"

namespace Velmora {
namespace {

// The timer is killed only when the flag says it runs, but the show count is stopped in either
// case, so a second call finds nothing left to kill.
void StopTipTimer() {
    CtrlPanelForm& panel = Panel();
    if (panel.tipTimerRunning) KillTimer(panel.window, kTimerDateInfoTip);
    panel.tipTimerRunning = false;
    panel.tip.StopShowCount();
}

// The cells as the panel lays them out now, in twips from its top left.
std::vector<CellBox> CurrentCells() {
    std::vector<CellBox> cells;
    const double twipsX = Forms::TwipsPerPixelX(), twipsY = Forms::TwipsPerPixelY();
    for (int i = 0; i < kMonthCells; ++i) {
        const PanelLabel* date = FindPanelLabel(kLblDatesFirst + i);
        const PanelLabel* festa = FindPanelLabel(kLblFestasFirst + i);
        // A cell's number is its index in the list, so the loop ends at the first missing label;
        // skipping one would shift the later cells. With 15 twips to a pixel, a date label 20
        // pixels wide gives a box 300 twips wide.
        if (!date || !festa) break;
        cells.push_back({date->rect.left * twipsX, date->rect.top * twipsY,
                         (date->rect.right - date->rect.left) * twipsX, (date->rect.bottom - date->rect.top) * twipsY,
                         (festa->rect.bottom - festa->rect.top) * twipsY});
    }
    return cells;
}

bool CursorOverOverlay() {
    POINT cursor;
    return GetCursorPos(&cursor) && WindowFromPoint(cursor) == Panel().window;
}

// The cell a month-view tick looks at: none when the cursor is off the cells or over another
// window.
int CellUnderCursor() {
    int cell = -1;
    bool infoHalf = false;
    POINT cursor;
    if (HitTestDateCell(cell, infoHalf, cursor) != 0) return -1;
    // The hit test compares coordinates alone, so a cell covered by another window still hits; the
    // window check turns that into none.
    return CursorOverOverlay() ? cell : -1;
}

// ShowResult hears whether the tip really came up, so the counting in panel.tip can follow the
// outcome. A cell without a day leaves before that and reports nothing.
void ShowCellTip(int cell) {
    CtrlPanelForm& panel = Panel();
    int day = 0;
    // The negation binds before the comparison: a nonzero status from GetCellDay leaves here, 0
    // goes on.
    if (!GetCellDay(cell, day) == 0) return;
    int32_t year = 0;
    uint8_t month = 0;
    GetShownMonth(year, month);
    POINT cursor;
    GetCursorPos(&cursor);
    panel.tip.ShowResult(cell, ShowDateTipAt(year, month, static_cast<uint8_t>(day), cursor));
}

// Takes the local clock's date, whatever month is shown. The done flag is cleared only when a tip
// is up; the hide tick sets it again through StopTrayTip(false).
void ShowTodayTip() {
    SYSTEMTIME today;
    GetLocalTime(&today);
    POINT cursor;
    GetCursorPos(&cursor);
    if (ShowDateTipAt(today.wYear, static_cast<uint8_t>(today.wMonth), static_cast<uint8_t>(today.wDay), cursor))
        Panel().trayTipDone = false;
}

}  // namespace

// SetTimer with an id that already runs replaces that timer, so each call begins the count and the
// first second anew.
void StartTipHideTimer() {
    CtrlPanelForm& panel = Panel();
    panel.tip.RestartHideCount();
    panel.tipHideTimerRunning = SetTimer(panel.window, kTimerDateInfoTipHide, 1000, nullptr) != 0;
}

void StopTipHideTimer() {
    CtrlPanelForm& panel = Panel();
    if (panel.tipHideTimerRunning) KillTimer(panel.window, kTimerDateInfoTipHide);
    panel.tipHideTimerRunning = false;
    panel.tip.StopHideCount();
}

// The mode is set before the timers run, because OnDateTipTick picks the tray or month-view count
// by it.
void StartDateTip(TipMode mode) {
    CtrlPanelForm& panel = Panel();
    if (!panel.initialised) return;
    panel.tip.Start(mode);
    panel.tipTimerRunning = SetTimer(panel.window, kTimerDateInfoTip, 50, nullptr) != 0;
    StartTipHideTimer();
}

// Falls back to month-view mode, so a stopped tray tip no longer counts as pending. The hide timer
// is not killed here directly; OnDateTipHideTick does that when its count asks.
void StopDateTip() {
    CtrlPanelForm& panel = Panel();
    if (!panel.initialised) return;
    StopTipTimer();
    ShowInfoTip(false);
    panel.tip.SetMode(TipMode::MonthView);
}

void StopTrayTip(bool rearm) {
    StopDateTip();
    Panel().trayTipDone = !rearm;
}

// A visible tip counts in either mode; the mode matters only while the show timer is still
// counting.
bool IsTrayTipActive() {
    const CtrlPanelForm& panel = Panel();
    if (!panel.initialised) return false;
    return IsInfoTipVisible() || (panel.tipTimerRunning && panel.tip.Mode() == TipMode::Tray);
}

// Stops and hides come before shows: ShowDateTipAt returns at once while a tip is visible, so a
// tick asking for both would otherwise keep the old date's text.
void OnDateTipTick() {
    CtrlPanelForm& panel = Panel();
    TipTickActions actions = panel.tip.Mode() == TipMode::Tray
                                 ? panel.tip.TrayShowTick(IsInfoTipVisible(), panel.trayTipDone)
                                 : panel.tip.ShowTick(CellUnderCursor(), IsInfoTipVisible());
    if (actions.stopDateTip) StopDateTip();
    if (actions.hideTip) ShowInfoTip(false);
    if (actions.stopTimer) StopTipTimer();
    if (actions.showCell >= 0) ShowCellTip(actions.showCell);
    if (actions.showToday) ShowTodayTip();
}

void OnDateTipHideTick() {
    CtrlPanelForm& panel = Panel();
    TipTickActions actions = panel.tip.HideTick(IsInfoTipVisible(), CursorOverOverlay());
    if (actions.stopTimer) StopTipHideTimer();
    if (actions.stopDateTip) StopDateTip();
    if (actions.stopTrayTip) StopTrayTip(false);
}

// A tip already visible keeps its text and place, and its hide count is not restarted. The text is
// fetched before anything is shown, so a date without one leaves the tip window untouched.
bool ShowDateTipAt(int32_t year, uint8_t month, uint8_t day, POINT cursor) {
    if (IsInfoTipVisible()) return true;
    std::wstring text;
    if (GetDateInfoText(year, month, day, text) != 0) return false;
    SetInfoTipText(text);
    PlaceInfoTip(cursor.x * Forms::TwipsPerPixelX(), cursor.y * Forms::TwipsPerPixelY());
    ShowInfoTip(true);
    StartTipHideTimer();
    return true;
}

// The outputs are reset first, so a failed call leaves cell -1 and infoHalf false. Cursor and
// panel are compared in screen pixels, then the offset inside the panel is turned into twips to
// match the cell boxes.
uint32_t HitTestDateCell(int& cell, bool& infoHalf, POINT& cursor) {
    cell = -1;
    infoHalf = false;
    if (!Panel().initialised) return CoreClient::kClientFailure;
    RECT panel;
    HWND picture = MainForm().Control(kPicMainPanel);
    if (!GetCursorPos(&cursor) || !picture || !GetWindowRect(picture, &panel)) return GetLastError();
    // The panel's edges belong to it.
    if (cursor.x < panel.left || cursor.x > panel.right || cursor.y < panel.top || cursor.y > panel.bottom)
        return CoreClient::kClientFailure;
    CellHit hit;
    if (!HitTestCells(CurrentCells(), (cursor.x - panel.left) * Forms::TwipsPerPixelX(),
                      (cursor.y - panel.top) * Forms::TwipsPerPixelY(), hit))
        return CoreClient::kClientFailure;
    cell = hit.cell;
    infoHalf = hit.infoHalf;
    return 0;
}

}  // namespace Velmora
