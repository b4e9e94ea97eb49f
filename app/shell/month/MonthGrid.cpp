/*
 * Draws one month into the panel's cells and steps the view by month or year. The stepping and
 * redraw methods end in DrawMonth, which checks the range, brackets the panel update and has
 * FillMonthPanel ask the core for the first weekday and month length before a MonthFill writes the
 * cells. The shown year and month change after a successful fill, and stepping counts on from
 * them. SetYearRange has to come first, since the initial range is empty.
 */
#include "MonthGrid.h"

#include "TextTrim.h"

#include "Actions.h"
#include "MonthFill.h"
#include "common/Statuses.h"

namespace MonthView {
namespace {

// Brackets the drawing on every path, so the panel never stays frozen.
class PanelUpdate {
public:
    explicit PanelUpdate(MonthPanel& panel) : m_panel(panel) { m_panel.BeginPanelUpdate(); }
    ~PanelUpdate() { m_panel.EndPanelUpdate(); }
    PanelUpdate(const PanelUpdate&) = delete;
    PanelUpdate& operator=(const PanelUpdate&) = delete;

private:
    MonthPanel& m_panel;
};

bool IsCellIndex(int cell) { return cell >= 0 && cell < kCellCount; }

}  // namespace

// Rows count from 1 and columns from 0: cell 9 gives row 9 / 7 + 1 = 2 and column 9 % 7 = 2.
CellPlace GetCellRowCol(int cell) { return {cell / kColumnCount + 1, cell % kColumnCount}; }

void MonthGrid::SetYearRange(int32_t firstYear, int32_t lastYear) {
    m_minYear = firstYear;
    m_maxYear = lastYear;
}

void MonthGrid::ApplyFestaEnableList(const CoreClient::DisplayStatus& status) {
    CoreClient::ByteListResult flags = CoreClient::ParseFestaEnableList(status.m_strFestaEnableList);
    if (flags.status == 0)
        m_infoTypeEnable = flags.bytes;
    else
        m_infoTypeEnable.assign(1, 0);
}

bool MonthGrid::IsInfoTypeEnabled(int type) const {
    // After a refused list the vector holds one zero, so even type 0 asks for index 1, which is
    // past the end, and gets false.
    size_t index = static_cast<size_t>(type) + 1;
    return type >= 0 && index < m_infoTypeEnable.size() && m_infoTypeEnable[index] != 0;
}

void MonthGrid::DrawMonth(int32_t year, int month) {
    if (year < m_minYear || year > m_maxYear || month < 1 || month > 12) return;
    const LocalTime now = m_clock.Now();
    const bool current = now.year == year && now.month == month;
    PanelUpdate update(m_panel);
    Status status = FillMonthPanel(year, static_cast<uint8_t>(month), current ? now.day : 0, current);
    // A month that could not be filled is not announced over the old grid.
    if (status != 0) return;
    m_panel.SetShownYearMonth(year, month);
    m_shownYear = year;
    m_shownMonth = static_cast<uint8_t>(month);
}

void MonthGrid::RedrawMonthView(bool today) {
    if (today) {
        const LocalTime now = m_clock.Now();
        DrawMonth(now.year, now.month);
    } else {
        DrawMonth(m_shownYear, m_shownMonth);
    }
}

void MonthGrid::ShowPrevMonth() {
    // January 2000 steps to month 12 of 1999. At the edge of the range DrawMonth refuses and the
    // shown month stays.
    if (m_shownMonth <= 1)
        DrawMonth(m_shownYear - 1, 12);
    else
        DrawMonth(m_shownYear, m_shownMonth - 1);
}

void MonthGrid::ShowNextMonth() {
    if (m_shownMonth >= 12)
        DrawMonth(m_shownYear + 1, 1);
    else
        DrawMonth(m_shownYear, m_shownMonth + 1);
}

void MonthGrid::ShowPrevYear() { DrawMonth(m_shownYear - 1, m_shownMonth); }
void MonthGrid::ShowNextYear() { DrawMonth(m_shownYear + 1, m_shownMonth); }

void MonthGrid::HandleDateChanged() {
    // The visible marker tells that the grid holds the day last marked; a view of another month is
    // left alone.
    if (IsTodayShown()) RedrawMonthView(true);
}

Status MonthGrid::FillMonthPanel(int32_t year, uint8_t month, uint8_t todayDay, bool currentMonth) {
    if (m_panel.CellCount(CellLine::Date) != m_panel.CellCount(CellLine::Festa)) return Calendar::kGenericFailure;
    uint8_t firstWeekday = 0, monthDays = 0;
    Status status = CoreClient::GetWeekday(year, month, 1, firstWeekday);
    if (status != 0) return status;
    status = CoreClient::GetSolarMonthDays(year, month, monthDays);
    if (status != 0) return status;
    // Only now is the old grid given up: a month that cannot be asked leaves it as it was.
    m_panel.HideTodayMarker();
    bool enabled[kInfoTypeCount];
    for (int type = 0; type < kInfoTypeCount; ++type) enabled[type] = IsInfoTypeEnabled(type);
    MonthFill fill(*this, m_panel, m_colors, enabled, year, month, firstWeekday, monthDays);
    fill.Run(currentMonth ? todayDay : 0);
    // A month without today leaves the old index in place, so IsTodayShown decides whether it
    // still means a visible mark.
    if (fill.TodayCell() >= 0) m_todayCell = fill.TodayCell();
    return 0;
}

void MonthGrid::ResetCell(int cell) {
    if (!IsCellIndex(cell)) return;
    for (CellLine line : {CellLine::Date, CellLine::Festa}) {
        m_panel.SetCellText(line, cell, std::wstring());
        m_panel.SetCellForeColor(line, cell, m_colors.m_dwDateColor);
        m_panel.SetCellShadowColor(line, cell, m_colors.m_dwDateShdColor);
        m_panel.SetCellShowShadow(line, cell, m_colors.m_blShowShd != 0);
        m_panel.SetCellBold(line, cell, false);
    }
}

void MonthGrid::MarkTodayCell(int cell) {
    if (!IsCellIndex(cell)) return;
    // These settings override what ResetCell gave the date line, so the mark has to come after the
    // reset.
    m_panel.ShowTodayMarker(cell, m_colors.m_dwCurDayBkgColor);
    m_panel.SetCellShowShadow(CellLine::Date, cell, false);
    m_panel.SetCellForeColor(CellLine::Date, cell, m_colors.m_dwCurDayColor);
    m_panel.SetCellBold(CellLine::Date, cell, true);
}

Status MonthGrid::GetCellDay(int cell, int& day) const {
    if (!IsCellIndex(cell)) return Calendar::kGenericFailure;
    std::wstring text = CoreClient::TrimSpaces(m_panel.CellText(CellLine::Date, cell));
    if (text.empty()) return Calendar::kGenericFailure;
    int value = 0;
    for (wchar_t c : text) {
        // The value is tested before the multiplication, so it cannot pass 10009 and overflow.
        // Reading stops at the first character that is no digit.
        if (c < L'0' || c > L'9' || value > 1000) break;
        value = value * 10 + (c - L'0');
    }
    day = value;
    return 0;
}

// Counted in characters of the wide text: a GBK byte count would cut every name in half.
std::wstring MonthGrid::FitFestaText(int cell, const std::wstring& text) {
    if (!IsCellIndex(cell)) return text;
    // The left neighbour's text must already be in place. With "ABCD" on the left, "EFGH" comes
    // back as "EFG" and the left becomes "ABC", while a two-character text leaves the left one
    // whole. Column 0 has no neighbour in its row and keeps up to four characters.
    if (GetCellRowCol(cell).column != 0) {
        std::wstring left = m_panel.CellText(CellLine::Festa, cell - 1);
        if (left.size() >= 4) {
            std::wstring cut = text.substr(0, 3);
            if (cut.size() == 3) m_panel.SetCellText(CellLine::Festa, cell - 1, left.substr(0, 3));
            return cut;
        }
    }
    return text.substr(0, 4);
}

}  // namespace MonthView
