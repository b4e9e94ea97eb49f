#include "DateTipTimers.h"

namespace Velmora {

void DateTipTimers::Start(TipMode mode) {
    m_mode = mode;
    m_showCount = 0;
    m_hideCount = 0;
}

TipTickActions DateTipTimers::ShowTick(int cell, bool tipVisible) {
    TipTickActions actions;
    if (cell < 0) {
        // Off the cells (or under another window): a later return to any cell is a new visit.
        actions.stopDateTip = true;
        ForgetCells();
        return actions;
    }
    if (tipVisible) {
        // A tip shows: it stays while the cursor stays on its cell and goes when it moves on.
        // Then the new cell's count starts at once: a cursor that came to rest before this tick
        // sends no further move that would start it.
        if (cell == m_lastCell) {
            actions.stopTimer = true;
        } else {
            actions.hideTip = true;
            m_shownCell = -1;
        }
        m_showCount = 0;
        m_lastCell = cell;
        return actions;
    }
    if (cell == m_lastCell) {
        if (++m_showCount >= kTipShowTicks) {
            actions.stopTimer = true;
            m_showCount = 0;
            // The cell whose tip showed last shows none again until another cell was visited.
            if (cell != m_shownCell) actions.showCell = cell;
        }
        return actions;
    }
    m_shownCell = -1;
    m_lastCell = cell;
    return actions;
}

void DateTipTimers::ShowResult(int cell, bool shown) {
    if (shown) m_shownCell = m_lastCell = cell;
}

TipTickActions DateTipTimers::TrayShowTick(bool tipVisible, bool trayTipDone) {
    TipTickActions actions;
    if (tipVisible || trayTipDone) {
        actions.stopTimer = true;
        m_showCount = 0;
        return actions;
    }
    if (++m_showCount >= kTipShowTicks) {
        actions.stopTimer = true;
        m_showCount = 0;
        actions.showToday = true;
    }
    return actions;
}

TipTickActions DateTipTimers::HideTick(bool tipVisible, bool cursorOverOverlay) {
    TipTickActions actions;
    if (!tipVisible) {
        actions.stopTimer = true;
        m_hideCount = 0;
        return actions;
    }
    // Over the month view the tip goes at once when the cursor has left the overlay.
    const bool counts = m_mode == TipMode::Tray || cursorOverOverlay;
    if (counts && ++m_hideCount < kTipHideTicks) return actions;
    actions.stopTimer = true;
    m_hideCount = 0;
    if (m_mode == TipMode::Tray) actions.stopTrayTip = true;
    else actions.stopDateTip = true;
    return actions;
}

}  // namespace Velmora
