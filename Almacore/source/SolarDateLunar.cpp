// Gregorian to lunar: the lunar year a date falls in and the month and day inside it.
#include "CLunarTable.h"
#include "Dates.h"

namespace Calendar {

Status CSolarDate::LunarNewYear(CSolarDate& newYear) const {
    CLunarTable& table = CLunarTable::Instance();
    uint8_t month = 0, day = 0;
    Status status = table.GetNewYearDay(m_year, month, day);
    if (status != kOk) return status;
    CSolarDate candidate(m_year, month, day);
    if (*this < candidate) {
        // Before this year's new-year day: the date still belongs to last year's lunar year.
        if ((status = table.GetNewYearDay(m_year - 1, month, day)) != kOk) return status;
        candidate.SetDate(m_year - 1, month, day);
    }
    newYear = candidate;
    return kOk;
}

Status CSolarDate::ToLunar(CLunarDate& lunar) const {
    Status status = Validate();
    if (status != kOk) return status;
    CSolarDate newYear;
    if ((status = LunarNewYear(newYear)) != kOk) return status;
    uint32_t n = 0;  // days since the new-year day
    if ((status = DaysBetween(newYear, n)) != kOk) return status;
    std::vector<LunarMonthItem> months;
    if ((status = CLunarTable::Instance().GetLunarMonths(newYear.Year(), months)) != kOk) return status;
    uint32_t before = 0;
    for (const LunarMonthItem& item : months) {
        if (n < before + item.days) {
            lunar.SetDate(newYear.Year(), item.month, static_cast<uint8_t>(n - before + 1), item.leap);
            return kOk;
        }
        before += item.days;
    }
    // Only a table whose months stop short of the next new-year day gets here.
    return kLunarMonthsTooShort;
}

}  // namespace Calendar
