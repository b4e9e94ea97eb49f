// The month view: 35 day cells of one Gregorian month, filled from the core's answers by the
// user's priority chain and enable list, today marked, the shown month kept and stepped
// through the years the lunar table covers.
//
// Every request goes through the core client's wrappers, so the same code runs against the
// started core in the program and against a stand-in in the tests.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ActionStructs.h"
#include "MonthPanel.h"

namespace MonthView {

typedef CoreClient::ClientStatus Status;

// The information types of a cell, the numbers of the priority chain and of the enable list.
enum InfoType : uint8_t {
    kDay9Period = 0,
    kBaiu = 1,
    kHotSeason = 2,
    kSolarFesta = 3,
    kLunarFesta = 4,
    kSolarTerm = 5,
    kInfoTypeCount = 6,
};

struct CellPlace {
    int row;     // 1..5
    int column;  // 0..6, 0 is Sunday
};
CellPlace GetCellRowCol(int cell);

class MonthGrid {
public:
    MonthGrid(MonthPanel& panel, const Clock& clock) : m_panel(panel), m_clock(clock) {}

    // The years of the lunar table (lngMinSolarYear..lngMaxSolarYear); nothing is drawn before.
    void SetYearRange(int32_t firstYear, int32_t lastYear);
    // The user's colours and shadow flag, as the display status holds them.
    void SetColors(const CoreClient::FontColorDesc& colors) { m_colors = colors; }

    // The enable list of the display status into one flag per type at index type + 1; a list
    // the core refuses enables no type, so only the lunar dates show.
    void ApplyFestaEnableList(const CoreClient::DisplayStatus& status);
    bool IsInfoTypeEnabled(int type) const;

    // Draws one month; a year outside the range or a month outside 1..12 changes nothing, nor
    // does a fill that fails (the labels, the marker and the shown month stay as they were).
    void DrawMonth(int32_t year, int month);
    // Today's month when `today` is true, else the shown one.
    void RedrawMonthView(bool today);
    void ShowPrevMonth();
    void ShowNextMonth();
    void ShowPrevYear();
    void ShowNextYear();
    void ShowMonth(int32_t year, int month) { DrawMonth(year, month); }
    void GetShownMonth(int32_t& year, uint8_t& month) const {
        year = m_shownYear;
        month = m_shownMonth;
    }
    bool IsTodayShown() const { return m_panel.IsTodayMarkerVisible(); }
    int TodayCell() const { return m_todayCell; }
    // The month on show held the old today: today's month is drawn, so the mark moves on.
    void HandleDateChanged();

    // Fills the 35 cells; 0xFFFF0000 when the two label arrays differ in size, or the status
    // of the month's weekday or length, and then nothing was changed.
    Status FillMonthPanel(int32_t year, uint8_t month, uint8_t todayDay, bool currentMonth);

    void ResetCell(int cell);
    void MarkTodayCell(int cell);
    // The day number a cell shows; 0xFFFF0000 for an index outside 0..34 or an empty cell.
    Status GetCellDay(int cell, int& day) const;
    // A festival name short enough to stand beside its left neighbour's line.
    std::wstring FitFestaText(int cell, const std::wstring& text);

private:
    MonthPanel& m_panel;
    const Clock& m_clock;
    CoreClient::FontColorDesc m_colors = {};
    std::vector<uint8_t> m_infoTypeEnable;  // byInfoTypeEnable
    int32_t m_minYear = 0, m_maxYear = -1;
    int32_t m_shownYear = 0;
    uint8_t m_shownMonth = 0;
    int m_todayCell = -1;
};

}  // namespace MonthView
