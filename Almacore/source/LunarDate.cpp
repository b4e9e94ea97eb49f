// Lunar dates: chronological order, month length, validation, day of year, distances, zodiac.
#include "CLunarTable.h"
#include "Dates.h"

namespace Calendar {

// Stores the parts unchecked; Validate is the separate step that tests them against the table.
void CLunarDate::SetDate(uint32_t year, uint8_t month, uint8_t day, bool leap) {
    m_year = year;
    m_month = month;
    m_day = day;
    m_leap = leap ? 1 : 0;
}

// A date of another class never equals a lunar one, even when year, month and day agree.
bool CLunarDate::operator==(const CDate& other) const {
    const CLunarDate* lunar = dynamic_cast<const CLunarDate*>(&other);
    return lunar && lunar->m_leap == m_leap && CDate::operator==(other);
}

// A date of another class counts as not leap here. Day 1 of leap month 4 is greater than day 30 of
// ordinary month 4.
bool CLunarDate::operator>(const CDate& other) const {
    const CLunarDate* lunar = dynamic_cast<const CLunarDate*>(&other);
    const bool otherLeap = lunar && lunar->m_leap;
    if (m_year != other.Year()) return m_year > other.Year();
    if (m_month != other.Month()) return m_month > other.Month();
    // The leap month follows the ordinary month of its number: all its days come later.
    if (IsLeap() != otherLeap) return IsLeap();
    return m_day > other.Day();
}

Status CLunarDate::MonthDays(uint8_t& days) const {
    return CLunarTable::Instance().GetLunarMonthDays(m_year, m_month, IsLeap(), days);
}

Status CLunarDate::Validate() const {
    uint8_t days = 0;
    return Validate(days);
}

// Hands the month's length back as well, so a caller need not look it up again.
Status CLunarDate::Validate(uint8_t& monthDays) const {
    Status status = MonthDays(monthDays);
    if (status != kOk) return status;
    if (m_day == 0 || m_day > monthDays) return kBadMonthLength;
    return kOk;
}

// Adds up the months before this one, relying on the table to list them in calendar order. If
// months 1 to 4 have 30, 29, 30 and 29 days, day 5 of a leap month 4 is 118 + 5 = 123.
Status CLunarDate::DayOfYear(uint32_t& day) const {
    Status status = Validate();
    if (status != kOk) return status;
    std::vector<LunarMonthItem> months;
    if ((status = CLunarTable::Instance().GetLunarMonths(m_year, months)) != kOk) return status;
    uint32_t before = 0;
    for (const LunarMonthItem& item : months) {
        if (item.month == m_month && item.leap == IsLeap()) {
            day = before + m_day;
            return kOk;
        }
        before += item.days;
    }
    return kBadLunarMonth;  // Validate found the month, so the table changed under us
}

namespace {
// A leap month is an item of its own in the list, so its days count too.
Status YearLength(uint32_t year, uint32_t& days) {
    std::vector<LunarMonthItem> months;
    Status status = CLunarTable::Instance().GetLunarMonths(year, months);
    if (status != kOk) return status;
    days = 0;
    for (const LunarMonthItem& item : months) days += item.days;
    return kOk;
}
}  // namespace

// The distance is unsigned and the same whichever date comes first, as OrderValidDates sorts them.
Status CLunarDate::DaysBetween(const CLunarDate& other, uint32_t& days) const {
    const CLunarDate *earlier = nullptr, *later = nullptr;
    Status status = OrderValidDates(*this, other, earlier, later);
    if (status != kOk) return status;
    const CLunarDate &lo = *earlier, &hi = *later;
    if (lo == hi) {
        days = 0;
        return kOk;
    }
    if (lo.m_year == hi.m_year && lo.m_month == hi.m_month && lo.m_leap == hi.m_leap) {
        days = static_cast<uint32_t>(hi.m_day - lo.m_day);
        return kOk;
    }
    uint32_t loDay = 0, hiDay = 0;
    if ((status = lo.DayOfYear(loDay)) != kOk || (status = hi.DayOfYear(hiDay)) != kOk) return status;
    uint32_t whole = 0;
    // Counts every year from the earlier date's up to, but not including, the later one's. From
    // day 300 of a 354-day year to day 10 of the next is 354 + 10 - 300 = 64. Within one year the
    // loop adds nothing.
    for (uint32_t year = lo.m_year; year < hi.m_year; ++year) {
        uint32_t length = 0;
        if ((status = YearLength(year, length)) != kOk) return status;
        whole += length;
    }
    days = whole + hiDay - loDay;
    return kOk;
}

Status CLunarDate::Animal(std::string& text) const {
    static const char kAnimals[] =
        "\xca\xf3\xc5\xa3\xbb\xa2\xcd\xc3\xc1\xfa\xc9\xdf\xc2\xed\xd1\xf2\xba\xef\xbc\xa6\xb9\xb7\xd6\xed";  // 鼠牛虎兔龙蛇马羊猴鸡狗猪
    // 2008 was a year of the rat; the cycle runs back before it as well.
    int64_t index = (static_cast<int64_t>(m_year) - 2008) % 12;
    // The remainder keeps the sign of the dividend: 2007 gives -1, which becomes 11, the pig. 2024
    // gives 4, the dragon.
    if (index < 0) index += 12;
    // Each name takes two bytes, so index 4 starts at byte 8.
    text.assign(kAnimals + 2 * index, 2);
    return kOk;
}

}  // namespace Calendar
