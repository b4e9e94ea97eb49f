// Gregorian basics: validation, leap years, month lengths, weekday, day of year, distances.
#include "Dates.h"

namespace Calendar {

CDate::~CDate() {}

bool CDate::operator>(const CDate& other) const {
    if (m_year != other.m_year) return m_year > other.m_year;
    if (m_month != other.m_month) return m_month > other.m_month;
    return m_day > other.m_day;
}

bool CDate::operator==(const CDate& other) const {
    return m_year == other.m_year && m_month == other.m_month && m_day == other.m_day;
}

void CSolarDate::SetDate(uint32_t year, uint8_t month, uint8_t day) {
    m_year = year;
    m_month = month;
    m_day = day;
}

Status CSolarDate::IsLeapYear(uint32_t year, bool& leap) {
    if (year == 0) return kYearZero;
    // The Gregorian rule throughout, also before its introduction in 1582.
    leap = year % 400 == 0 || (year % 4 == 0 && year % 100 != 0);
    return kOk;
}

Status CSolarDate::DaysInMonth(uint8_t month, uint8_t& days) const {
    if (month < 1 || month > 12) return kBadMonth;
    static const uint8_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    days = kDays[month - 1];
    if (month == 2) {
        bool leap = false;
        Status status = IsLeapYear(leap);
        if (status != kOk) return status;
        if (leap) days = 29;
    }
    return kOk;
}

Status CSolarDate::Validate() const {
    if (m_year == 0 || m_year > kMaxYear) return kYearZero;
    if (m_month < 1 || m_month > 12) return kBadMonth;
    uint8_t days = 0;
    DaysInMonth(days);
    if (m_day == 0 || m_day > days) return kBadDay;
    return kOk;
}

Status CSolarDate::Weekday(uint8_t& weekday) const {
    Status status = Validate();
    if (status != kOk) return status;
    // Zeller-style congruence: January and February count as months 13 and 14 of the year
    // before, so that the leap day falls at the end of the counted year.
    uint64_t m = m_month, y = m_year;
    if (m <= 2) {
        m += 12;
        y -= 1;
    }
    uint64_t k = (m_day + 2 * m + (3 * m + 3) / 5 + y + y / 4 - y / 100 + y / 400) % 7;  // 0 = Monday
    static const uint8_t kFromMonday[7] = {1, 2, 3, 4, 5, 6, 0};
    weekday = kFromMonday[k];
    return kOk;
}

Status CSolarDate::DayOfYear(uint32_t& day) const {
    Status status = Validate();
    if (status != kOk) return status;
    uint32_t sum = m_day;
    for (uint8_t m = 1; m < m_month; ++m) {
        uint8_t days = 0;
        DaysInMonth(m, days);
        sum += days;
    }
    day = sum;
    return kOk;
}

namespace {
// Days of the years 1 .. year - 1 together: 365 each plus the leap days among them.
uint64_t DaysBeforeYear(uint32_t year) {
    uint64_t y = year - 1;
    return 365 * y + y / 4 - y / 100 + y / 400;
}
}  // namespace

Status CSolarDate::DaysBetween(const CSolarDate& other, uint32_t& days) const {
    const CSolarDate *earlier = nullptr, *later = nullptr;
    Status status = OrderValidDates(*this, other, earlier, later);
    if (status != kOk) return status;
    const CSolarDate &lo = *earlier, &hi = *later;
    if (lo == hi) {
        days = 0;
        return kOk;
    }
    if (lo.m_year == hi.m_year && lo.m_month == hi.m_month) {
        days = hi.m_day - lo.m_day;
        return kOk;
    }
    uint32_t loDay = 0, hiDay = 0;
    lo.DayOfYear(loDay);
    hi.DayOfYear(hiDay);
    // The whole years from lo's year up to hi's year - 1, in closed form.
    uint64_t years = DaysBeforeYear(hi.m_year) - DaysBeforeYear(lo.m_year);
    days = static_cast<uint32_t>(years - loDay + hiDay);
    return kOk;
}

Status CSolarDate::NextDay(CSolarDate& next) const {
    Status status = Validate();
    if (status != kOk) return status;
    uint8_t days = 0;
    DaysInMonth(days);
    if (m_day < days) {
        next.SetDate(m_year, m_month, static_cast<uint8_t>(m_day + 1));
    } else if (m_month < 12) {
        next.SetDate(m_year, static_cast<uint8_t>(m_month + 1), 1);
    } else {
        if (m_year == kMaxYear) return kYearZero;
        next.SetDate(m_year + 1, 1, 1);
    }
    return kOk;
}

}  // namespace Calendar
