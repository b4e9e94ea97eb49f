/*
 * Puts a set of free functions in front of one MonthGrid, so that callers can step the month, ask
 * what is shown or build a date's info text without holding the grid. The grid gets its panel and
 * its clock when it is constructed. The previous and next steps, the redraw and the info text
 * restart the festival-flush timer after their work; DrawMonth, ShowMonth and HandleDateChanged
 * leave it alone.
 */
#include "AppMainMonth.h"

#include <windows.h>

#include "DateInfoText.h"
#include "MonthPanelWindow.h"
#include "frmMainBkg.h"

namespace Velmora {
namespace {

class LocalClock : public MonthView::Clock {
public:
    MonthView::LocalTime Now() const override {
        SYSTEMTIME now;
        GetLocalTime(&now);
        MonthView::LocalTime time;
        time.year = now.wYear;
        // Windows counts months from 1, so January arrives as 1 and needs no shift; month, day and
        // hour all fit in eight bits.
        time.month = static_cast<uint8_t>(now.wMonth);
        time.day = static_cast<uint8_t>(now.wDay);
        time.hour = static_cast<uint8_t>(now.wHour);
        return time;
    }
};

LocalClock g_clock;
MonthPanelWindow g_panel;
// Must stay below the panel and the clock: objects in one file are built in the order written, so
// both exist before the grid receives them.
MonthView::MonthGrid g_grid(g_panel, g_clock);

}  // namespace

MonthView::MonthGrid& MainMonthGrid() { return g_grid; }

void InitMonthView(int32_t firstYear, int32_t lastYear, const CoreClient::FontColorDesc& colors) {
    g_grid.SetYearRange(firstYear, lastYear);
    g_grid.SetColors(colors);
}

void ApplyFestaEnableList(const CoreClient::DisplayStatus& status) { g_grid.ApplyFestaEnableList(status); }
bool IsInfoTypeEnabled(int type) { return g_grid.IsInfoTypeEnabled(type); }
void DrawMonth(int32_t year, int month) { g_grid.DrawMonth(year, month); }

void RedrawMonthView(bool today) {
    g_grid.RedrawMonthView(today);
    RestartFestaFlushTimer();
}

void ShowPrevMonth() {
    g_grid.ShowPrevMonth();
    RestartFestaFlushTimer();
}

void ShowNextMonth() {
    g_grid.ShowNextMonth();
    RestartFestaFlushTimer();
}

void ShowPrevYear() {
    g_grid.ShowPrevYear();
    RestartFestaFlushTimer();
}

void ShowNextYear() {
    g_grid.ShowNextYear();
    RestartFestaFlushTimer();
}

void ShowMonth(int32_t year, int month) { g_grid.ShowMonth(year, month); }
void GetShownMonth(int32_t& year, uint8_t& month) { g_grid.GetShownMonth(year, month); }
bool IsTodayShown() { return g_grid.IsTodayShown(); }
CoreClient::ClientStatus GetCellDay(int cell, int& day) { return g_grid.GetCellDay(cell, day); }
void HandleDateChanged() { g_grid.HandleDateChanged(); }

CoreClient::ClientStatus GetDateInfoText(int32_t year, uint8_t month, uint8_t day, std::wstring& text) {
    CoreClient::ClientStatus status = MonthView::BuildDateInfoText(year, month, day, g_clock.Now().hour, text);
    // Restarted whatever the status says, so a failed build puts the flush off as well.
    RestartFestaFlushTimer();
    return status;
}

}  // namespace Velmora
