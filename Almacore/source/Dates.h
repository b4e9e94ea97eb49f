// The date values of the calendar: a Gregorian date with all its reckoning, and a lunar date
// with a leap flag. A lunar year is numbered by the Gregorian year of its new-year day.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/Statuses.h"

namespace Calendar {

// The largest year any date operation accepts. Years come from the wire as 32-bit values; a
// Long -1 must fail validation rather than run the reckoning into overflow.
const uint32_t kMaxYear = 9999;

class CDate {
public:
    CDate() {}
    CDate(uint32_t year, uint8_t month, uint8_t day) : m_year(year), m_month(month), m_day(day) {}
    virtual ~CDate() = 0;

    // `>` and `==` decide; the other four are built on them through the virtual slots.
    virtual bool operator>(const CDate& other) const;
    virtual bool operator<(const CDate& other) const { return !(*this == other) && !(*this > other); }
    virtual bool operator==(const CDate& other) const;
    virtual bool operator!=(const CDate& other) const { return !(*this == other); }
    virtual bool operator>=(const CDate& other) const { return *this > other || *this == other; }
    virtual bool operator<=(const CDate& other) const { return *this < other || *this == other; }

    uint32_t Year() const { return m_year; }
    uint8_t Month() const { return m_month; }
    uint8_t Day() const { return m_day; }

protected:
    uint32_t m_year = 0;
    uint8_t m_month = 0;
    uint8_t m_day = 0;
};

// One month of a lunar year, in calendar order.
struct LunarMonthItem {
    bool leap = false;
    uint8_t month = 0;  // 1..12
    uint8_t days = 0;   // 29 or 30
};

// One solar term of a Gregorian year; index 1 = 小寒, 3 = 立春, 24 = 冬至.
struct SolarTermItem {
    uint8_t month = 0, day = 0;
    uint8_t index = 0;
    std::string time;  // "hh:mm"
};

class CLunarDate : public CDate {
public:
    CLunarDate() {}
    CLunarDate(uint32_t year, uint8_t month, uint8_t day, bool leap)
        : CDate(year, month, day), m_leap(leap ? 1 : 0) {}
    ~CLunarDate() override {}

    // Chronological: year, month, the leap month after the ordinary month of its number, day.
    bool operator>(const CDate& other) const override;
    bool operator==(const CDate& other) const override;

    void SetDate(uint32_t year, uint8_t month, uint8_t day, bool leap);
    bool IsLeap() const { return m_leap != 0; }

    Status MonthDays(uint8_t& days) const;
    Status Validate() const;
    // The same, handing back the month's length it read.
    Status Validate(uint8_t& monthDays) const;
    Status DayOfYear(uint32_t& day) const;  // 1-based within the lunar year
    Status DaysBetween(const CLunarDate& other, uint32_t& days) const;
    Status Animal(std::string& text) const;  // zodiac animal of the year, GBK

private:
    int32_t m_leap = 0;
};

class CSolarDate : public CDate {
public:
    CSolarDate() {}
    CSolarDate(uint32_t year, uint8_t month, uint8_t day) : CDate(year, month, day) {}
    ~CSolarDate() override {}

    void SetDate(uint32_t year, uint8_t month, uint8_t day);

    // Basic reckoning (SolarDate.cpp).
    Status Validate() const;
    Status IsLeapYear(bool& leap) const { return IsLeapYear(m_year, leap); }
    static Status IsLeapYear(uint32_t year, bool& leap);
    Status DaysInMonth(uint8_t& days) const { return DaysInMonth(m_month, days); }
    Status DaysInMonth(uint8_t month, uint8_t& days) const;  // in the date's own year
    Status Weekday(uint8_t& weekday) const;                 // 0 = Sunday
    Status DayOfYear(uint32_t& day) const;                  // 1..366
    Status DaysBetween(const CSolarDate& other, uint32_t& days) const;
    // The next / previous day; fails at the ends of the accepted years.
    Status NextDay(CSolarDate& next) const;

    // Weeks (SolarDateWeeks.cpp): numbers follow the week rule, rows always begin on Sunday.
    Status FirstWeekLead(uint8_t& lead) const;
    Status WeekOfYear(uint32_t& week, uint32_t& weekYear) const;
    Status WeekRow(uint8_t& row) const;
    Status LastWeekRow(uint8_t& row, bool* lastRowFull = nullptr) const;

    // Lunar date (SolarDateLunar.cpp).
    Status LunarNewYear(CSolarDate& newYear) const;  // its year is the lunar year's number
    Status ToLunar(CLunarDate& lunar) const;
    // The same with the length of the lunar month, read from the same record.
    Status ToLunar(CLunarDate& lunar, uint8_t& monthDays) const;

    // Stems and branches, star sign (SolarDateGanZhi.cpp). Texts are GBK.
    Status GanZhi(std::string& year, std::string& month, std::string& day) const;
    Status HourGanZhi(uint8_t hour, std::string& text) const;
    Status DayGanZhi(std::string& text, uint8_t& stem, uint8_t& branch) const;
    Status StarSign(std::string& text) const;
    Status GanZhiYear(const std::vector<SolarTermItem>& terms, uint32_t& year) const;
    Status GanZhiMonthNumber(const std::vector<SolarTermItem>& terms, uint8_t& month) const;
    static Status YearGanZhi(uint32_t ganZhiYear, std::string& text, uint8_t& stem);
    static Status MonthGanZhi(uint8_t yearStem, uint8_t month, std::string& text);
    static Status StemName(uint8_t index, std::string& text);
    static Status BranchName(uint8_t index, std::string& text);
};

// The common start of both DaysBetween: both dates must be valid; then the earlier and the later.
template <typename Date>
Status OrderValidDates(const Date& a, const Date& b, const Date*& earlier, const Date*& later) {
    Status status = a.Validate();
    if (status == kOk) status = b.Validate();
    if (status != kOk) return status;
    earlier = a < b ? &a : &b;
    later = a < b ? &b : &a;
    return kOk;
}

// The week rule shared by every date: the first weekday (0 = Sunday) and the minimal number
// of days of a year's first week. A failed call leaves the rule as it was.
Status SetWeekRule(uint8_t firstWeekday, uint8_t minimalDays);
void GetWeekRule(uint8_t& firstWeekday, uint8_t& minimalDays);

}  // namespace Calendar
