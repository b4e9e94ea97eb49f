#include "MonthFill.h"

#include "Actions.h"
#include "MonthGrid.h"
#include "MonthNames.h"
#include "common/Statuses.h"

namespace MonthView {
namespace {

using CoreClient::FontColorDesc;

// The colour of each information type's line, in type order.
uint32_t FontColorDesc::* const kTypeColors[kInfoTypeCount] = {
    &FontColorDesc::m_dwDay9PeriodColor,     &FontColorDesc::m_dwBaiuColor,
    &FontColorDesc::m_dwHotSeasonColor,      &FontColorDesc::m_dwSolarFestivalColor,
    &FontColorDesc::m_dwLunarFestivalColor,  &FontColorDesc::m_dwSolarTermColor,
};

const CoreClient::VBool kFirstOnly = CoreClient::kTrue;

// A festival answer the cell can use: the day has entries. 3041 only says it has none.
bool HasFestaRow(const CoreClient::DayFestaResult& result) { return result.status == 0 && result.rows.size() > 1; }
bool IsFestaFailure(const CoreClient::DayFestaResult& result) {
    return result.status != 0 && result.status != Calendar::kNoActiveFesta;
}

}  // namespace

MonthFill::MonthFill(MonthGrid& grid, MonthPanel& panel, const FontColorDesc& colors, const bool* enabled,
                     int32_t year, uint8_t month, uint8_t firstWeekday, uint8_t monthDays)
    : m_grid(grid), m_panel(panel), m_colors(colors), m_year(year), m_month(month), m_firstWeekday(firstWeekday),
      m_monthDays(monthDays) {
    for (int type = 0; type < kInfoTypeCount; ++type) m_enabled[type] = enabled[type];
}

// Days that do not fit the five rows go back to the first cells of the first row.
void MonthFill::Run(uint8_t todayDay) {
    m_todayDay = todayDay;
    for (int i = 0; i < kCellCount || m_day <= m_monthDays; ++i) FillCell(i, i % kCellCount);
}

bool MonthFill::IsDue(int type) const {
    if (!m_enabled[type] || m_failed[type]) return false;
    if (type == kLunarFesta) return m_lunarKnown && m_due[type] == m_lunarDay;
    return m_due[type] == m_day;
}

void MonthFill::FillCell(int index, int cell) {
    m_grid.ResetCell(cell);
    CoreClient::ClearRestrainMarks();
    if (m_lunarDay == 0 || m_lunarDay > m_lunarMonthDays) AskLunarDate();
    Answers answers = {};
    LookUp(answers);

    // The cells before the 1st repeat the requests of day 1 and stay empty, as do those after
    // the month's end.
    const bool beforeFirst = index < kCellCount && GetCellRowCol(cell).row == 1 &&
                             GetCellRowCol(cell).column < m_firstWeekday;
    if (m_day > m_monthDays || beforeFirst) return;

    m_panel.SetCellText(CellLine::Date, cell, std::to_wstring(m_day));
    const int column = GetCellRowCol(cell).column;
    if (column == 0 || column == kColumnCount - 1) {
        m_panel.SetCellForeColor(CellLine::Date, cell, m_colors.m_dwWeedendDateColor);
        m_panel.SetCellShadowColor(CellLine::Date, cell, m_colors.m_dwWeekendDateShdColor);
    }
    if (m_lunarKnown) ShowLunarLine(cell);
    ShowTypes(cell, answers);
    if (m_todayDay != 0 && m_day == m_todayDay) {
        m_grid.MarkTodayCell(cell);
        m_todayCell = cell;
    }
    ++m_day;
    if (m_lunarKnown) ++m_lunarDay;
}

void MonthFill::AskLunarDate() {
    CoreClient::VBool leap = CoreClient::kFalse;
    uint8_t lunarDay = 0;
    Status status = CoreClient::SolarToLunar(m_year, m_month, static_cast<uint8_t>(m_day), m_lunarYear, m_lunarMonth,
                                             leap, lunarDay, m_lunarMonthDays);
    // Without the lunar date the cell has no lunar line and no lunar festival; the next cell
    // asks again.
    m_lunarKnown = status == 0;
    if (!m_lunarKnown) return;
    m_leap = leap != 0;
    m_lunarDay = lunarDay;
    m_due[kLunarFesta] = lunarDay;
}

// Each type is asked only on the day its previous answer named; a failed type is left out for
// the rest of the month.
void MonthFill::LookUp(Answers& a) {
    const uint8_t day = static_cast<uint8_t>(m_day);
    if (IsDue(kDay9Period)) {
        a.asked[kDay9Period] = CoreClient::GetDay9PeriodInfo(m_year, m_month, day, a.nine, a.nineDay, a.nineLeft) == 0;
        if (!a.asked[kDay9Period]) Failed(kDay9Period);
        else if (a.nineLeft != 0 && a.nineDay != 1) m_due[kDay9Period] = m_day + a.nineLeft;
    }
    if (IsDue(kBaiu)) {
        a.asked[kBaiu] = CoreClient::GetBaiuInfo(m_year, m_month, day, a.baiuLength, a.baiuDay, a.baiuLeft) == 0;
        const bool inside = a.baiuDay != 0;
        const bool firstOrLast = inside && (a.baiuDay == 1 || a.baiuDay == a.baiuLength);
        if (!a.asked[kBaiu]) Failed(kBaiu);
        else if (a.baiuLeft != 0 && !firstOrLast) m_due[kBaiu] = m_day + a.baiuLeft - (inside ? 1 : 0);
    }
    if (IsDue(kHotSeason)) {
        a.asked[kHotSeason] =
            CoreClient::GetHotSeasonInfo(m_year, m_month, day, a.hotPeriod, a.hotLength, a.hotDay, a.hotLeft) == 0;
        if (!a.asked[kHotSeason]) Failed(kHotSeason);
        else if (a.hotDay != 1 && a.hotLeft != 0) m_due[kHotSeason] = m_day + a.hotLeft;
    }
    if (IsDue(kSolarFesta)) {
        a.solarFestas = CoreClient::GetSolarDateFestas(m_year, m_month, day, kFirstOnly);
        a.asked[kSolarFesta] = !IsFestaFailure(a.solarFestas);
        if (!a.asked[kSolarFesta]) Failed(kSolarFesta);
        else if (a.solarFestas.status != 0 && a.solarFestas.daysToNext != 0)
            m_due[kSolarFesta] = m_day + a.solarFestas.daysToNext;
    }
    if (IsDue(kLunarFesta)) {
        a.lunarFestas = CoreClient::GetLunarDateFestas(m_lunarYear, m_lunarMonth, m_leap ? CoreClient::kTrue : CoreClient::kFalse,
                                                       static_cast<uint8_t>(m_lunarDay), kFirstOnly);
        a.asked[kLunarFesta] = !IsFestaFailure(a.lunarFestas);
        if (!a.asked[kLunarFesta]) Failed(kLunarFesta);
        else if (a.lunarFestas.status != 0 && a.lunarFestas.daysToNext != 0)
            m_due[kLunarFesta] = m_lunarDay + a.lunarFestas.daysToNext;
    }
    if (IsDue(kSolarTerm)) {
        a.asked[kSolarTerm] = CoreClient::GetSolarTerm(m_year, m_month, day, a.term, a.termNext, a.termTime) == 0;
        if (!a.asked[kSolarTerm]) Failed(kSolarTerm);
        else if (a.term == 0 && a.termNext != 0) m_due[kSolarTerm] = m_day + a.termNext;
    }
}

// The lunar month's name on its first day, else the lunar day.
void MonthFill::ShowLunarLine(int cell) {
    if (m_lunarDay == 1) {
        m_panel.SetCellText(CellLine::Festa, cell, LunarMonthText(m_lunarMonth, m_leap) + L"月");
        m_panel.SetCellForeColor(CellLine::Festa, cell, m_colors.m_dwLunarMonthColor);
    } else {
        m_panel.SetCellText(CellLine::Festa, cell, LunarDayText(m_lunarDay));
    }
}

bool MonthFill::MayShow(uint8_t type) const {
    // Nothing is marked before the first type of a cell, so type 0 needs no test. A failed
    // test does not hide the type.
    if (type == kDay9Period) return true;
    CoreClient::VBool suppressed = CoreClient::kFalse;
    return CoreClient::TestRestrainCategory(type, suppressed) != 0 || !suppressed;
}

void MonthFill::ShowType(int cell, uint8_t type, const std::wstring& text, bool bold) {
    m_panel.SetCellText(CellLine::Festa, cell, text);
    m_panel.SetCellForeColor(CellLine::Festa, cell, m_colors.*kTypeColors[type]);
    m_panel.SetCellBold(CellLine::Festa, cell, bold);
    CoreClient::MarkRestrainCategory(type);
}

// In type order; a lower-ranked type shown first is overwritten, a later one refused. The
// next-due days move on whether or not the type was shown.
void MonthFill::ShowTypes(int cell, const Answers& a) {
    if (a.asked[kDay9Period] && a.nineDay == 1) {
        if (MayShow(kDay9Period)) ShowType(cell, kDay9Period, Day9PeriodText(a.nine), true);
        if (a.nineLeft != 0) m_due[kDay9Period] = m_day + a.nineLeft;
    }
    if (a.asked[kBaiu] && a.baiuDay != 0 && (a.baiuDay == 1 || a.baiuDay == a.baiuLength)) {
        if (MayShow(kBaiu)) ShowType(cell, kBaiu, BaiuText(a.baiuDay == a.baiuLength), true);
        if (a.baiuLeft != 0) m_due[kBaiu] = m_day + a.baiuLeft - 1;
    }
    if (a.asked[kHotSeason] && a.hotDay == 1) {
        if (MayShow(kHotSeason)) ShowType(cell, kHotSeason, HotSeasonText(a.hotPeriod), true);
        if (a.hotLeft != 0)
            m_due[kHotSeason] = m_day + a.hotLeft;
        else if (a.hotPeriod == 3 && m_day + a.hotLength - 1 <= m_monthDays)
            m_due[kHotSeason] = m_day + a.hotLength - 1;
    } else if (a.asked[kHotSeason] && a.hotPeriod == 3 && a.hotDay == a.hotLength) {
        if (MayShow(kHotSeason)) ShowType(cell, kHotSeason, L"出伏", true);
    }
    if (a.asked[kSolarFesta] && HasFestaRow(a.solarFestas)) {
        // Cut only when shown: the left neighbour's line is shortened with it.
        if (MayShow(kSolarFesta))
            ShowType(cell, kSolarFesta, m_grid.FitFestaText(cell, a.solarFestas.rows[1].m_strName), false);
        if (a.solarFestas.daysToNext != 0) m_due[kSolarFesta] = m_day + a.solarFestas.daysToNext;
    }
    if (a.asked[kLunarFesta] && HasFestaRow(a.lunarFestas)) {
        const bool newYear = m_lunarMonth == 1 && m_lunarDay == 1;
        if (MayShow(kLunarFesta))
            ShowType(cell, kLunarFesta, m_grid.FitFestaText(cell, a.lunarFestas.rows[1].m_strName), newYear);
        if (a.lunarFestas.daysToNext != 0) m_due[kLunarFesta] = m_lunarDay + a.lunarFestas.daysToNext;
    }
    if (a.asked[kSolarTerm] && a.term != 0) {
        if (MayShow(kSolarTerm)) ShowType(cell, kSolarTerm, SolarTermText(a.term), true);
        if (a.termNext != 0) m_due[kSolarTerm] = m_day + a.termNext;
    }
}

}  // namespace MonthView
