// One filling of the month grid: walks the cells, asks each enabled information type only on
// the day its previous answer named, and writes each cell by the priority chain.
#pragma once
#include <cstdint>
#include <string>

#include "ActionStructs.h"
#include "MonthPanel.h"

namespace MonthView {

class MonthGrid;

class MonthFill {
public:
    MonthFill(MonthGrid& grid, MonthPanel& panel, const CoreClient::FontColorDesc& colors, const bool* enabled,
              int32_t year, uint8_t month, uint8_t firstWeekday, uint8_t monthDays);
    // Fills every cell; `todayDay` 0 when the month does not hold today.
    void Run(uint8_t todayDay);
    // The cell marked as today, or -1.
    int TodayCell() const { return m_todayCell; }

private:
    // What the look-ups answered for the cell being filled. Cleared before each cell, so that
    // a type shows only what was asked for this cell's own date.
    struct Answers {
        bool asked[6];
        uint8_t nine, nineDay, nineLeft;
        uint8_t baiuLength, baiuDay, baiuLeft;
        uint8_t hotPeriod, hotLength, hotDay, hotLeft;
        CoreClient::DayFestaResult solarFestas, lunarFestas;
        uint8_t term, termNext;
        std::wstring termTime;
    };

    void FillCell(int index, int cell);
    void AskLunarDate();
    void LookUp(Answers& answers);
    void ShowLunarLine(int cell);
    void ShowTypes(int cell, const Answers& answers);
    // False when a higher-ranked type of the cell suppressed `type`.
    bool MayShow(uint8_t type) const;
    // The type's text, colour and boldness on the line; every type ranked below it is marked.
    void ShowType(int cell, uint8_t type, const std::wstring& text, bool bold);
    bool IsDue(int type) const;
    void Failed(int type) { m_failed[type] = true; }

    MonthGrid& m_grid;
    MonthPanel& m_panel;
    const CoreClient::FontColorDesc& m_colors;
    bool m_enabled[6];
    bool m_failed[6] = {};
    int32_t m_year;
    uint8_t m_month, m_firstWeekday, m_monthDays;

    int m_day = 1;
    int m_due[6] = {1, 1, 1, 1, 0, 1};  // type 4 counts lunar days, the others Gregorian days
    // The lunar date of the current day, once known.
    bool m_lunarKnown = false;
    int32_t m_lunarYear = 0;
    uint8_t m_lunarMonth = 0, m_lunarMonthDays = 0;
    bool m_leap = false;
    int m_lunarDay = 0;
    uint8_t m_todayDay = 0;
    int m_todayCell = -1;
};

}  // namespace MonthView
