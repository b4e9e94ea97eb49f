// Gregorian to lunar: the lunar year a date falls in and the month and day inside it.
#include "CLunarTable.h"
#include "Dates.h"

namespace Calendar {

namespace {
// The lunar year `date` belongs to, its new-year day and its months, from at most two records:
// this Gregorian year's, and last year's when the date lies before this year's new-year day.
Status LunarYearOf(const CSolarDate& date, CSolarDate& newYear, std::vector<LunarMonthItem>& months) {
    CLunarTable& table = CLunarTable::Instance();
    uint8_t month = 0, day = 0;
    Status status = table.GetLunarYear(date.Year(), month, day, months);
    if (status != kOk) return status;
    CSolarDate candidate(date.Year(), month, day);
    if (date < candidate) {
        // Before this year's new-year day: the date still belongs to last year's lunar year.
        if ((status = table.GetLunarYear(date.Year() - 1, month, day, months)) != kOk) return status;
        candidate.SetDate(date.Year() - 1, month, day);
    }
    newYear = candidate;
    return kOk;
}
}  // namespace

Status CSolarDate::LunarNewYear(CSolarDate& newYear) const {
    std::vector<LunarMonthItem> months;
    return LunarYearOf(*this, newYear, months);
}

Status CSolarDate::ToLunar(CLunarDate& lunar) const {
    uint8_t monthDays = 0;
    return ToLunar(lunar, monthDays);
}

Status CSolarDate::ToLunar(CLunarDate& lunar, uint8_t& monthDays) const {
    Status status = Validate();
    if (status != kOk) return status;
    CSolarDate newYear;
    std::vector<LunarMonthItem> months;
    if ((status = LunarYearOf(*this, newYear, months)) != kOk) return status;
    uint32_t n = 0;  // days since the new-year day
    if ((status = DaysBetween(newYear, n)) != kOk) return status;
    uint32_t before = 0;
    for (const LunarMonthItem& item : months) {
        if (n < before + item.days) {
            lunar.SetDate(newYear.Year(), item.month, static_cast<uint8_t>(n - before + 1), item.leap);
            monthDays = item.days;
            return kOk;
        }
        before += item.days;
    }
    // Only a table whose months stop short of the next new-year day gets here.
    return kLunarMonthsTooShort;
}

}  // namespace Calendar
