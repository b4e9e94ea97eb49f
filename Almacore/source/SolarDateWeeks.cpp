// Week numbers under the configurable week rule, and week rows of a Sunday-first month grid.
#include "Dates.h"

namespace Calendar {

namespace {
struct WeekRule {
    uint8_t firstWeekday = 0;  // 0 = Sunday
    uint8_t minimalDays = 4;   // days the first week of a year needs to count as week 1
    uint8_t position[7] = {0, 1, 2, 3, 4, 5, 6};  // place of each weekday in a rule week
};
// Set from the application configuration on the GUI thread, read under the core lock.
WeekRule g_rule;
}  // namespace

Status SetWeekRule(uint8_t firstWeekday, uint8_t minimalDays) {
    if (firstWeekday > 6) return kBadFirstWeekday;
    if (minimalDays < 1 || minimalDays > 7) return kBadMinimalDays;
    g_rule.firstWeekday = firstWeekday;
    g_rule.minimalDays = minimalDays;
    for (uint8_t i = 0; i < 7; ++i) g_rule.position[(firstWeekday + i) % 7] = i;
    return kOk;
}

void GetWeekRule(uint8_t& firstWeekday, uint8_t& minimalDays) {
    firstWeekday = g_rule.firstWeekday;
    minimalDays = g_rule.minimalDays;
}

Status CSolarDate::FirstWeekLead(uint8_t& lead) const {
    CSolarDate newYearsDay(m_year, 1, 1);
    uint8_t weekday = 0;
    Status status = newYearsDay.Weekday(weekday);
    if (status != kOk) return status;
    uint8_t p = g_rule.position[weekday];
    lead = p == 0 ? 0 : static_cast<uint8_t>(7 - p);
    return kOk;
}

Status CSolarDate::WeekOfYear(uint32_t& week, uint32_t& weekYear) const {
    uint32_t d = 0;
    uint8_t lead = 0;
    Status status = DayOfYear(d);
    if (status == kOk) status = FirstWeekLead(lead);
    if (status != kOk) return status;
    const uint32_t n = g_rule.minimalDays, L = lead;
    weekYear = m_year;
    if (L >= n) {
        // The leading part-week is long enough to be week 1 itself.
        if (d <= L) week = 1;
        else week = (d - L) % 7 == 0 ? (d - L) / 7 + 1 : (d - L) / 7 + 2;
    } else if (d > L) {
        // The leading days belong to the last week of the year before.
        week = (d - L) % 7 == 0 ? (d - L) / 7 : (d - L) / 7 + 1;
    } else if (m_year == 1) {
        week = 0;
    } else {
        // Those leading days: the week of 31 December of the year before. Late December never
        // moves into week 1 of the next year, so that week is numbered within its own year.
        return CSolarDate(m_year - 1, 12, 31).WeekOfYear(week, weekYear);
    }
    return kOk;
}

Status CSolarDate::WeekRow(uint8_t& row) const {
    Status status = Validate();
    if (status != kOk) return status;
    uint8_t firstWeekday = 0;
    CSolarDate(m_year, m_month, 1).Weekday(firstWeekday);
    row = static_cast<uint8_t>((m_day + firstWeekday - 1) / 7 + 1);
    return kOk;
}

Status CSolarDate::LastWeekRow(uint8_t& row, bool* lastRowFull) const {
    Status status = Validate();
    if (status != kOk) return status;
    uint8_t days = 0, weekday = 0;
    DaysInMonth(days);
    CSolarDate last(m_year, m_month, days);
    last.WeekRow(row);
    last.Weekday(weekday);
    if (lastRowFull) *lastRowFull = weekday == 6;
    return kOk;
}

}  // namespace Calendar
