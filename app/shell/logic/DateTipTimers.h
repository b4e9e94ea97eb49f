// When the info tip shows and hides: the counted ticks of the overlay's two tip timers, the
// 50 ms one that shows a tip once the cursor has rested on a day cell (or on the tray icon) and
// the 1000 ms one that hides it again. The window side runs the timers and does what a tick asks.
#pragma once

namespace Velmora {

// The 50 ms timer's count that shows a tip, and the 1000 ms timer's count that hides it.
const int kTipShowTicks = 10;
const int kTipHideTicks = 10;

enum class TipMode { MonthView, Tray };

// What one tick asks for; several may apply, in this order.
struct TipTickActions {
    bool stopDateTip = false;  // StopDateTip: the show timer stops and the tip hides
    bool stopTimer = false;    // this timer stops (and its count goes back to 0)
    bool hideTip = false;      // the tip hides and the timer goes on counting for the new cell
    int showCell = -1;         // month view: show the tip of this cell now (then ShowResult)
    bool showToday = false;    // tray: show today's tip at the cursor
    bool stopTrayTip = false;  // tray: StopTrayTip(False), no further tray tip until re-armed
};

class DateTipTimers {
public:
    // StartDateTip: the mode, both counts from 0.
    void Start(TipMode mode);
    TipMode Mode() const { return m_mode; }
    void SetMode(TipMode mode) { m_mode = mode; }

    // A 50 ms tick of the month view: `cell` is the cell under the cursor, -1 when none is or the
    // window under the cursor is not the overlay.
    TipTickActions ShowTick(int cell, bool tipVisible);
    // The tip of `cell` asked for by ShowTick showed (true) or not (an empty cell, no text).
    void ShowResult(int cell, bool shown);
    // A 50 ms tick in tray mode.
    TipTickActions TrayShowTick(bool tipVisible, bool trayTipDone);
    // A 1000 ms tick; `cursorOverOverlay` matters only for the month view.
    TipTickActions HideTick(bool tipVisible, bool cursorOverOverlay);

    // The hide count starts again (a tip was just shown).
    void RestartHideCount() { m_hideCount = 0; }
    void StopShowCount() { m_showCount = 0; }
    void StopHideCount() { m_hideCount = 0; }
    // After StopDateTip from the tick: no cell counts as last or shown.
    void ForgetCells() { m_lastCell = m_shownCell = -1; }

    int LastCell() const { return m_lastCell; }
    int ShownCell() const { return m_shownCell; }

private:
    TipMode m_mode = TipMode::MonthView;
    int m_lastCell = -1;
    int m_shownCell = -1;
    int m_showCount = 0;
    int m_hideCount = 0;
};

}  // namespace Velmora
