// Gregorian reckoning, lunar dates, pillars, star signs and time spans.
#include <gtest/gtest.h>

#include "LunarTestSupport.h"
#include "TimeSpan.h"
#include "TodayCache.h"

using namespace Calendar;
using LunarTestSupport::ShippedTables;

namespace {
// GBK texts of the expected names.
const std::string kJiaZi = "\xbc\xd7\xd7\xd3", kYiChou = "\xd2\xd2\xb3\xf3", kGengWu = "\xb8\xfd\xce\xe7",
                  kBingZi = "\xb1\xfb\xd7\xd3", kGuiMao = "\xb9\xef\xc3\xae", kJiaChen = "\xbc\xd7\xb3\xbd",
                  kBingYin = "\xb1\xfb\xd2\xfa", kWuWu = "\xce\xec\xce\xe7", kDingSi = "\xb6\xa1\xcb\xc8";

// Restores the default week rule after a test changed it.
struct WeekRuleGuard {
    // The week rule is shared by all dates, so a changed rule would leak into later tests. A
    // destructor also runs when a failed ASSERT leaves the test early.
    ~WeekRuleGuard() { SetWeekRule(0, 4); }
};
}  // namespace

// The leap-year rows cover the century rule: 1900 is divisible by 100 but not by 400 and has no 29
// February, while 2000 has one. Years above kMaxYear share the code of year zero.
TEST(SolarDate, Validation) {
    struct Case {
        uint32_t year;
        uint8_t month, day;
        Status status;
    } cases[] = {
        {1900, 2, 29, kBadDay}, {2000, 2, 29, kOk},      {2024, 2, 29, kOk},     {2023, 2, 29, kBadDay},
        {0, 1, 1, kYearZero},   {2024, 0, 1, kBadMonth}, {2024, 13, 1, kBadMonth}, {2024, 4, 31, kBadDay},
        {2024, 1, 0, kBadDay},  {9999, 12, 31, kOk},
        // A Long -1 from the wire arrives as 0xFFFFFFFF: refused, not reckoned into overflow.
        {0xFFFFFFFFu, 1, 1, kYearZero}, {kMaxYear + 1, 1, 1, kYearZero},
    };
    for (const Case& c : cases) {
        CSolarDate date(c.year, c.month, c.day);
        EXPECT_EQ(c.status, date.Validate()) << c.year << "-" << int(c.month) << "-" << int(c.day);
        uint8_t weekday = 0;
        // Weekday must report the same status as Validate, so an invalid date is refused rather
        // than reckoned with.
        EXPECT_EQ(c.status, date.Weekday(weekday));
    }
    bool leap = false;
    EXPECT_EQ(kYearZero, CSolarDate::IsLeapYear(0, leap));
    uint8_t days = 0;
    // The month asked about is the argument, not the date's own month, so a valid date can still
    // get kBadMonth.
    EXPECT_EQ(kBadMonth, CSolarDate(2024, 1, 1).DaysInMonth(13, days));
}

TEST(SolarDate, WeekdayDayOfYearAndDistance) {
    // Starts at a value no weekday has, so a result that was not written would show. Weekdays
    // count from Sunday as 0, which makes Thursday 4.
    uint8_t weekday = 9;
    ASSERT_EQ(kOk, CSolarDate(1970, 1, 1).Weekday(weekday));
    EXPECT_EQ(4, weekday);
    ASSERT_EQ(kOk, CSolarDate(2024, 2, 29).Weekday(weekday));
    EXPECT_EQ(4, weekday);
    uint32_t day = 0;
    ASSERT_EQ(kOk, CSolarDate(2024, 12, 31).DayOfYear(day));
    EXPECT_EQ(366u, day);

    // The distance is unsigned and doesn't depend on which date comes first, as the second row
    // shows. From 1970 to 2000 it is 30 * 365 plus 7 leap days, 10957.
    struct Case {
        CSolarDate a, b;
        uint32_t days;
    } cases[] = {
        {CSolarDate(2024, 3, 1), CSolarDate(2024, 3, 31), 30},
        {CSolarDate(2024, 12, 31), CSolarDate(2024, 1, 1), 365},
        {CSolarDate(1970, 1, 1), CSolarDate(2000, 1, 1), 10957},
        {CSolarDate(1, 1, 1), CSolarDate(9999, 12, 31), 3652058},
        {CSolarDate(2023, 12, 31), CSolarDate(2023, 12, 31), 0},
    };
    for (const Case& c : cases) {
        uint32_t days = 0;
        EXPECT_EQ(kOk, c.a.DaysBetween(c.b, days));
        EXPECT_EQ(c.days, days) << c.a.Year() << " " << c.b.Year();
    }
    uint32_t days = 0;
    // The date passed as argument is checked too, not just the one the method is called on.
    EXPECT_EQ(kBadDay, CSolarDate(2024, 1, 1).DaysBetween(CSolarDate(2023, 2, 29), days));
}

// The lead is the number of January days before the first full week. If it reaches the minimal
// days, that part-week is week 1; otherwise it belongs to the last week of the previous year. For
// 2021, a Friday start gives lead 2, so week 1 begins on 3 January, week 52 on 26 December, and 1
// January 2022 still falls in it.
TEST(SolarDate, WeekNumbersUnderBothRules) {
    WeekRuleGuard guard;
    struct Case {
        // First weekday of the week, 0 for Sunday and 1 for Monday, and the days a part-week needs
        // to count as week 1.
        uint8_t first, minimal;
        CSolarDate date;
        uint32_t week, weekYear;
    } cases[] = {
        {0, 4, CSolarDate(2023, 1, 1), 1, 2023},
        {0, 4, CSolarDate(2022, 1, 1), 52, 2021},  // a Saturday, lead 1: last week of 2021
        {0, 4, CSolarDate(2021, 12, 31), 52, 2021},
        {0, 4, CSolarDate(2024, 12, 31), 53, 2024},  // never moved into week 1 of 2025
        {0, 4, CSolarDate(2024, 1, 6), 1, 2024},     // lead 6: the part-week is week 1
        {0, 4, CSolarDate(2024, 1, 7), 2, 2024},
        {1, 4, CSolarDate(2026, 1, 1), 1, 2026},  // Monday weeks: Thursday 1 January, lead 4
        {1, 4, CSolarDate(2026, 1, 5), 2, 2026},
        {1, 4, CSolarDate(2027, 1, 1), 53, 2026},  // Friday, lead 3 < 4
        {1, 1, CSolarDate(2027, 1, 1), 1, 2027},
        {0, 7, CSolarDate(2023, 1, 7), 1, 2023},
        {0, 7, CSolarDate(2024, 1, 6), 53, 2023},
        {0, 4, CSolarDate(1, 1, 1), 1, 1},  // Monday, lead 6
        {0, 7, CSolarDate(1, 1, 1), 0, 1},  // nothing before year 1
    };
    for (const Case& c : cases) {
        ASSERT_EQ(kOk, SetWeekRule(c.first, c.minimal));
        uint32_t week = 0, weekYear = 0;
        ASSERT_EQ(kOk, c.date.WeekOfYear(week, weekYear));
        EXPECT_EQ(c.week, week) << c.date.Year() << "-" << int(c.date.Month()) << "-" << int(c.date.Day()) << " rule "
                                << int(c.first) << "/" << int(c.minimal);
        EXPECT_EQ(c.weekYear, weekYear);
    }
}

// The accepted ranges end at 6 for the first weekday and run from 1 to 7 for the minimal days. The
// rule set first differs from the default, so a refusal that fell back to the default would be
// noticed.
TEST(SolarDate, WeekRuleRefusesAndKeeps) {
    WeekRuleGuard guard;
    ASSERT_EQ(kOk, SetWeekRule(1, 4));
    EXPECT_EQ(kBadFirstWeekday, SetWeekRule(7, 4));
    EXPECT_EQ(kBadMinimalDays, SetWeekRule(0, 0));
    EXPECT_EQ(kBadMinimalDays, SetWeekRule(0, 8));
    uint8_t first = 0, minimal = 0;
    GetWeekRule(first, minimal);
    EXPECT_EQ(1, first);
    EXPECT_EQ(4, minimal);
}

TEST(SolarDate, WeekRowsAlwaysFromSunday) {
    WeekRuleGuard guard;
    ASSERT_EQ(kOk, SetWeekRule(1, 4));  // the rows ignore the rule
    // The row is (day - 1 + weekday of the 1st) / 7 + 1. March 2024 begins on a Friday, 5, so the
    // 2nd gives 6 / 7 + 1 = 1, the 3rd gives 7 / 7 + 1 = 2 and the 31st gives 35 / 7 + 1 = 6.
    struct Case {
        CSolarDate date;
        uint8_t row;
    } cases[] = {{CSolarDate(2024, 3, 1), 1}, {CSolarDate(2024, 3, 2), 1}, {CSolarDate(2024, 3, 3), 2},
                 {CSolarDate(2024, 3, 31), 6}, {CSolarDate(2024, 9, 1), 1}, {CSolarDate(2024, 9, 30), 5}};
    for (const Case& c : cases) {
        uint8_t row = 0;
        ASSERT_EQ(kOk, c.date.WeekRow(row));
        EXPECT_EQ(c.row, row) << int(c.date.Day());
    }
    uint8_t row = 0;
    // Full means that the month's last day is a Saturday. 31 March 2024 is a Sunday alone in row
    // 6, while 31 August 2024 closes row 5. The flag starts true so that the first false has to be
    // written.
    bool full = true;
    ASSERT_EQ(kOk, CSolarDate(2024, 3, 1).LastWeekRow(row, &full));
    EXPECT_EQ(6, row);
    EXPECT_FALSE(full);
    ASSERT_EQ(kOk, CSolarDate(2024, 8, 10).LastWeekRow(row, &full));
    EXPECT_EQ(5, row);
    EXPECT_TRUE(full);
    ASSERT_EQ(kOk, CSolarDate(2015, 2, 1).LastWeekRow(row, &full));  // 28 days from a Sunday
    EXPECT_EQ(4, row);
    EXPECT_TRUE(full);
}

// The rows sit on both sides of a change, whose day differs by month: 21 March, 20 April, 24
// October. The sign that begins on 22 December runs through the year's end to 19 January, so it
// can't be found by one simple range within a year.
TEST(SolarDate, StarSignBoundaries) {
    struct Case {
        uint8_t month, day;
        const char* sign;
    } cases[] = {
        {3, 21, "\xb0\xd7\xd1\xf2"}, {3, 20, "\xcb\xab\xd3\xe3"},  {4, 19, "\xb0\xd7\xd1\xf2"},
        {4, 20, "\xbd\xf0\xc5\xa3"}, {12, 22, "\xc4\xa7\xf4\xc9"}, {12, 31, "\xc4\xa7\xf4\xc9"},
        {1, 1, "\xc4\xa7\xf4\xc9"},  {1, 19, "\xc4\xa7\xf4\xc9"},  {1, 20, "\xcb\xae\xc6\xbf"},
        {2, 18, "\xcb\xae\xc6\xbf"}, {2, 19, "\xcb\xab\xd3\xe3"},  {12, 21, "\xc9\xe4\xca\xd6"},
        {10, 23, "\xcc\xec\xb3\xd3"}, {10, 24, "\xcc\xec\xd0\xab"}, {2, 29, "\xcb\xab\xd3\xe3"},
    };
    for (const Case& c : cases) {
        std::string sign;
        ASSERT_EQ(kOk, CSolarDate(2024, c.month, c.day).StarSign(sign));
        EXPECT_EQ(c.sign, sign) << int(c.month) << "-" << int(c.day);
    }
}

TEST(TimeSpanTest, SplitsAndJoins) {
    TimeSpan span;
    // 90061 is 86400 + 3600 + 60 + 1, so each field must come out as 1.
    span.FromSeconds(90061);
    EXPECT_EQ(1u, span.days);
    EXPECT_EQ(1, span.hours);
    EXPECT_EQ(1, span.minutes);
    EXPECT_EQ(1, span.seconds);

    // Overflow is not an error status: the call succeeds and the total becomes kOverflow. 49710
    // days, 6:28:15 make 4294944000 + 23295 = 4294967295, the last value that fits in 32 bits. The
    // row with the largest day count would wrap around if multiplied in 32 bits.
    struct Case {
        uint32_t days;
        uint8_t hours, minutes, seconds;
        Status status;
        uint32_t total;
    } cases[] = {
        {1, 1, 1, 1, kOk, 90061},
        {49710, 6, 28, 15, kOk, 0xFFFFFFFFu},  // the largest value, equal to the marker
        {49710, 6, 28, 16, kOk, TimeSpan::kOverflow},
        {49711, 0, 0, 0, kOk, TimeSpan::kOverflow},
        {0xFFFFFFFFu, 23, 59, 59, kOk, TimeSpan::kOverflow},
        {0, 24, 0, 0, kBadTimeSpan, 7},
        {0, 0, 60, 0, kBadTimeSpan, 7},
        {0, 0, 0, 60, kBadTimeSpan, 7},
    };
    for (const Case& c : cases) {
        TimeSpan s;
        s.days = c.days;
        s.hours = c.hours;
        s.minutes = c.minutes;
        s.seconds = c.seconds;
        // A refused span must leave the output alone, so the rows with kBadTimeSpan expect this 7
        // back.
        uint32_t total = 7;
        EXPECT_EQ(c.status, s.ToSeconds(total)) << c.days;
        EXPECT_EQ(c.total, total) << c.days;
    }
}

TEST(TodayCacheTest, ChangesOnceForANewDate) {
    CTodayCache& cache = CTodayCache::Instance();
    // The cache is one shared instance, so it is first set to a date that can't be today. The
    // first Changed then takes over the current date, and the second finds nothing new.
    cache.SetForTesting(0, 0, 0);
    EXPECT_TRUE(cache.Changed());
    // The year counts from 1900, so 124 stands for 2024, and the month counts from 0.
    EXPECT_GE(cache.YearSince1900(), 124);
    EXPECT_LE(cache.Month0(), 11);
    EXPECT_FALSE(cache.Changed());
}

TEST(LunarDateOrder, LeapMonthFollowsItsOrdinaryMonth) {
    // The order compares year, month, leap flag and then day. Comparing the day before the flag
    // would put the first day of the leap month ahead of day 29 of the ordinary one.
    const CLunarDate ordinary(2023, 2, 29, false), leap(2023, 2, 29, true), leapFirst(2023, 2, 1, true),
        third(2023, 3, 1, false);
    EXPECT_FALSE(ordinary == leap);
    EXPECT_TRUE(ordinary != leap);
    EXPECT_TRUE(leap > ordinary);
    EXPECT_TRUE(leapFirst > ordinary);  // chronological, not day-first
    EXPECT_TRUE(ordinary < leapFirst);
    EXPECT_TRUE(third > leap);
    EXPECT_TRUE(leap <= leap);
    EXPECT_TRUE(leap >= leapFirst);
    // A Gregorian date with the same numbers is never equal to a lunar one.
    EXPECT_FALSE(ordinary == CSolarDate(2023, 2, 29));
}

TEST(LunarDateAnimal, CycleAroundTwoThousandEight) {
    // The animals repeat every 12 years, so 1900, 1996 and 2008 share one. Years before 2008 need
    // care with unsigned numbers: 2007 - 2008 wraps to 4294967295, whose remainder by 12 is 3
    // instead of the 11 wanted.
    struct Case {
        uint32_t year;
        const char* animal;
    } cases[] = {{2007, "\xd6\xed"}, {2008, "\xca\xf3"}, {2024, "\xc1\xfa"}, {1996, "\xca\xf3"},
                 {1900, "\xca\xf3"}, {2135, "\xd1\xf2"}};
    for (const Case& c : cases) {
        std::string animal;
        ASSERT_EQ(kOk, CLunarDate(c.year, 1, 1, false).Animal(animal));
        EXPECT_EQ(c.animal, animal) << c.year;
    }
}

TEST_F(ShippedTables, ToLunarExamples) {
    // A day before the lunar new year belongs to the previous lunar year: 21 January 2023 is the
    // last day of lunar 2022. The lookup may therefore need the record of the year before.
    struct Case {
        CSolarDate solar;
        CLunarDate lunar;
    } cases[] = {
        {CSolarDate(2023, 3, 22), CLunarDate(2023, 2, 1, true)},
        {CSolarDate(2023, 1, 21), CLunarDate(2022, 12, 30, false)},
        {CSolarDate(2024, 2, 10), CLunarDate(2024, 1, 1, false)},
        {CSolarDate(2024, 2, 9), CLunarDate(2023, 12, 30, false)},
        {CSolarDate(1583, 12, 31), CLunarDate(1583, 11, 18, false)},
        {CSolarDate(1583, 1, 24), CLunarDate(1583, 1, 1, false)},
        // The table runs on without a gap into the new year of 1890.
        {CSolarDate(1890, 1, 20), CLunarDate(1889, 12, 30, false)},
        {CSolarDate(1890, 1, 21), CLunarDate(1890, 1, 1, false)},
        {CSolarDate(2135, 12, 31), CLunarDate(2135, 11, 27, false)},
    };
    for (const Case& c : cases) {
        CLunarDate lunar;
        ASSERT_EQ(kOk, c.solar.ToLunar(lunar)) << c.solar.Year();
        EXPECT_EQ(c.lunar, lunar) << c.solar.Year() << "-" << int(c.solar.Month()) << "-" << int(c.solar.Day());
    }
    CLunarDate lunar;
    // Both ends of the range are refused. 1 January 2136 would still fall in lunar 2135, but its
    // Gregorian year is already past the last record; 23 January 1583 falls before the first lunar
    // new year covered.
    EXPECT_EQ(kLunarRecordUnreachable, CSolarDate(2136, 1, 1).ToLunar(lunar));
    EXPECT_EQ(kLunarRecordUnreachable, CSolarDate(1583, 1, 23).ToLunar(lunar));
    EXPECT_EQ(kBadDay, CSolarDate(2023, 2, 29).ToLunar(lunar));
}

TEST_F(ShippedTables, LunarDateValidationAndDistance) {
    // The leap month of 2023 follows month 2 and has 29 days. Leap month 3 is therefore a wrong
    // month, and day 30 of leap month 2 is a wrong day.
    EXPECT_EQ(kOk, CLunarDate(2023, 2, 29, true).Validate());
    EXPECT_EQ(kBadLunarMonth, CLunarDate(2023, 3, 1, true).Validate());
    EXPECT_EQ(kBadMonthLength, CLunarDate(2023, 2, 30, true).Validate());
    EXPECT_EQ(kBadMonthLength, CLunarDate(2023, 1, 0, false).Validate());
    EXPECT_EQ(kBadLunarMonth, CLunarDate(2023, 0, 1, false).Validate());
    EXPECT_EQ(kLunarRecordUnreachable, CLunarDate(2136, 1, 1, false).Validate());

    // Lunar 2023 has 13 months and 384 days. Ordinary month 2 has 30 days, which is the distance
    // between the first days of the two months numbered 2. The last row goes one day further back
    // than the new year, 384 + 1.
    struct Case {
        CLunarDate a, b;
        uint32_t days;
    } cases[] = {
        {CLunarDate(2023, 1, 1, false), CLunarDate(2024, 1, 1, false), 384},
        {CLunarDate(2023, 2, 29, true), CLunarDate(2023, 2, 1, true), 28},
        {CLunarDate(2023, 2, 1, false), CLunarDate(2023, 2, 1, true), 30},
        {CLunarDate(2024, 1, 1, false), CLunarDate(2022, 12, 30, false), 385},
    };
    for (const Case& c : cases) {
        uint32_t days = 0;
        ASSERT_EQ(kOk, c.a.DaysBetween(c.b, days));
        EXPECT_EQ(c.days, days);
    }
    uint32_t day = 0;
    ASSERT_EQ(kOk, CLunarDate(2023, 3, 1, false).DayOfYear(day));
    // Month 1, month 2 and leap month 2 come before month 3, followed by its first day: 89.
    EXPECT_EQ(29u + 30 + 29 + 1, day);
}

TEST_F(ShippedTables, PillarsOfYearMonthAndDay) {
    struct Case {
        CSolarDate date;
        // An empty text means that the row doesn't check this pillar.
        std::string year, month, day;
    } cases[] = {
        {CSolarDate(2024, 2, 3), kGuiMao, "", ""},
        {CSolarDate(2024, 2, 4), kJiaChen, kBingYin, ""},  // 立春 itself opens the year
        {CSolarDate(2024, 1, 5), kGuiMao, kJiaZi, ""},     // before 小寒
        {CSolarDate(2024, 1, 1), kGuiMao, kJiaZi, kJiaZi},
        {CSolarDate(2000, 1, 1), "", "", kWuWu},
        {CSolarDate(1999, 12, 31), "", "", kDingSi},
        // Lunar new year before 立春, and after it.
        {CSolarDate(2023, 1, 22), "\xc8\xc9\xd2\xfa", "", ""},  // 壬寅 still: 立春 is 2-4
        {CSolarDate(2024, 2, 9), kJiaChen, "", ""},            // lunar 2023, pillar year 2024
    };
    // The day pillar runs through a cycle of 60 regardless of year ends. From 2000-01-01 to
    // 2024-01-01 there are 8766 days, remainder 6, which leads from 戊午, index 54, to 60 and so
    // back to 甲子, index 0.
    for (const Case& c : cases) {
        std::string year, month, day;
        ASSERT_EQ(kOk, c.date.GanZhi(year, month, day));
        const std::string at = std::to_string(c.date.Year()) + "-" + std::to_string(c.date.Month()) + "-" +
                               std::to_string(c.date.Day());
        if (!c.year.empty()) EXPECT_EQ(c.year, year) << at;
        if (!c.month.empty()) EXPECT_EQ(c.month, month) << at;
        if (!c.day.empty()) EXPECT_EQ(c.day, day) << at;
    }
    std::string year, month, day;
    EXPECT_EQ(kTermsRecordUnreachable, CSolarDate(2136, 6, 1).GanZhi(year, month, day));
}

// The branch index is (hour + 1) / 2 modulo 12, and on a 甲 day the stem follows the same count
// modulo 10. Hour 12 gives 6, so 庚午; hour 22 gives 11, so stem 1 and branch 11.
TEST(SolarDate, HourPillars) {
    struct Case {
        uint8_t hour;
        std::string pillar;
    } cases[] = {{0, kJiaZi}, {1, kYiChou}, {12, kGengWu}, {22, "\xd2\xd2\xba\xa5"} /* 乙亥 */,
                 // 23:00 opens the next day's 子 hour: 2024-01-02 is a 乙 day, so 丙子.
                 {23, kBingZi}};
    for (const Case& c : cases) {
        std::string pillar;
        ASSERT_EQ(kOk, CSolarDate(2024, 1, 1).HourGanZhi(c.hour, pillar));
        EXPECT_EQ(c.pillar, pillar) << int(c.hour);
    }
    std::string pillar;
    EXPECT_EQ(kBadHour, CSolarDate(2024, 1, 1).HourGanZhi(24, pillar));
    // Hour 0 of the next day must give the same pillar as 23:00 above, so both ways of reaching
    // this double hour agree.
    EXPECT_EQ(kOk, CSolarDate(2024, 1, 2).HourGanZhi(0, pillar));
    EXPECT_EQ(kBingZi, pillar);  // the same 子 hour, seen from after midnight
}

TEST(SolarDate, StemsBranchesAndMonthPillars) {
    std::string text;
    uint8_t stem = 0;
    // Indexes count from 0, so 10 and 12 are the first values outside the ten stems and twelve
    // branches.
    EXPECT_EQ(kBadStemIndex, CSolarDate::StemName(10, text));
    EXPECT_EQ(kBadBranchIndex, CSolarDate::BranchName(12, text));
    EXPECT_EQ(kBadStemIndex, CSolarDate::MonthGanZhi(10, 1, text));
    // The stem comes back as an index beside the text, in the form MonthGanZhi takes. For 2023 it
    // is (2023 - 4) % 10 = 9, and for 2024 the cycle of stems starts again at 0.
    ASSERT_EQ(kOk, CSolarDate::YearGanZhi(2023, text, stem));
    EXPECT_EQ(kGuiMao, text);
    EXPECT_EQ(9, stem);
    ASSERT_EQ(kOk, CSolarDate::YearGanZhi(2024, text, stem));
    EXPECT_EQ(kJiaChen, text);
    ASSERT_EQ(kOk, CSolarDate::MonthGanZhi(0, 1, text));  // 甲 year: 丙寅
    EXPECT_EQ(kBingYin, text);
    // The stem of month 1 is (year stem * 2 + 2) % 10: stem 0 gives 2, stem 1 gives 4, and stem 5
    // gives 12 % 10 = 2 again. Year stems five apart therefore share their month pillars.
    ASSERT_EQ(kOk, CSolarDate::MonthGanZhi(1, 1, text));  // 乙 year: 戊寅
    EXPECT_EQ("\xce\xec\xd2\xfa", text);
    ASSERT_EQ(kOk, CSolarDate::MonthGanZhi(5, 1, text));  // 己 year like 甲
    EXPECT_EQ(kBingYin, text);
}
