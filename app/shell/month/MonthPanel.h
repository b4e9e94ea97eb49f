// What the month view needs of its window: the 35 cells' two labels, the shown year and month,
// today's marker and the update bracket of the double buffer. The window side implements it
// over the month window's shadow labels; tests implement it over plain records.
//
// Colours are passed as the core gives them (0x00RRGGBB); the window converts them.
#pragma once
#include <cstdint>
#include <string>

namespace MonthView {

const int kCellCount = 35;
const int kColumnCount = 7;

// The two labels of a cell: the day number above, the information line below.
enum class CellLine { Date, Festa };

class MonthPanel {
public:
    virtual ~MonthPanel() {}
    // The number of labels of each kind (lblDates, lblFestas).
    virtual int CellCount(CellLine line) const = 0;
    virtual void SetCellText(CellLine line, int cell, const std::wstring& text) = 0;
    virtual std::wstring CellText(CellLine line, int cell) const = 0;
    virtual void SetCellForeColor(CellLine line, int cell, uint32_t color) = 0;
    virtual void SetCellShadowColor(CellLine line, int cell, uint32_t color) = 0;
    virtual void SetCellShowShadow(CellLine line, int cell, bool show) = 0;
    virtual void SetCellBold(CellLine line, int cell, bool bold) = 0;
    // lblCurYear and lblCurMonth, as decimal texts.
    virtual void SetShownYearMonth(int32_t year, int month) = 0;
    // shpCurDay behind the day label of `cell`, in `color`; hidden; whether it shows.
    virtual void ShowTodayMarker(int cell, uint32_t color) = 0;
    virtual void HideTodayMarker() = 0;
    virtual bool IsTodayMarkerVisible() const = 0;
    // Changes between the two are drawn at once at the end.
    virtual void BeginPanelUpdate() = 0;
    virtual void EndPanelUpdate() = 0;
};

// The local clock as the month view reads it; tests and the date-change check fake it.
struct LocalTime {
    int32_t year = 0;
    uint8_t month = 0;
    uint8_t day = 0;
    uint8_t hour = 0;
};

class Clock {
public:
    virtual ~Clock() {}
    virtual LocalTime Now() const = 0;
};

}  // namespace MonthView
