// Dog days, nine-nines, plum rains and solar terms against the shipped tables.
#include <gtest/gtest.h>

#include "common/ActionCodes.h"
#include "LunarTestSupport.h"
#include "SeasonalPeriods.h"

using namespace Calendar;
using LunarTestSupport::ShippedTables;

namespace {
// Bound during static initialisation, before a fixture has started the lunar table, so nothing is
// read from the tables here.
const CSeasonalPeriods& periods = CSeasonalPeriods::Instance();

// Gives these tests their own suite name. The inherited SetUp and TearDown start and reset the
// table around each test, so none relies on what another has loaded.
struct SeasonalPeriods : ShippedTables {};

// Stems are indices 0 to 9, repeating every ten days; the tests below look for 2 (丙) and 6 (庚).
uint8_t StemOf(const CSolarDate& date) {
    std::string text;
    uint8_t stem = 0, branch = 0;
    date.DayGanZhi(text, stem, branch);
    return stem;
}
// Branches are indices 0 to 11, repeating every twelve days; 7 is 未.
uint8_t BranchOf(const CSolarDate& date) {
    std::string text;
    uint8_t stem = 0, branch = 0;
    date.DayGanZhi(text, stem, branch);
    return branch;
}
// Steps one day at a time, so month and year ends are left to NextDay. Zero days gives the date
// back unchanged.
CSolarDate Plus(const CSolarDate& date, int days) {
    CSolarDate d = date;
    for (int i = 0; i < days; ++i) {
        CSolarDate next;
        d.NextDay(next);
        d = next;
    }
    return d;
}
// Items count from 1 in January, so 12 is 夏至 and 24 is 冬至. The item must be 1 to 24 and the year
// within the table, since the index is not checked.
CSolarDate TermDate(uint32_t year, uint8_t item) {
    std::vector<SolarTermItem> terms;
    CLunarTable::Instance().GetSolarTerms(year, terms);
    return CSolarDate(year, terms[item - 1].month, terms[item - 1].day);
}
}  // namespace

TEST(SeasonalCodes, TermCodesCountFromBeginningOfSpring) {
    // Item 0 means no term and stays 0. Items 1 and 2 fall before 立春 and become 23 and 24; from
    // item 3 on the code is the item less 2, so 24 becomes 22.
    const uint8_t expected[25] = {0, 23, 24, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22};
    for (uint8_t item = 0; item <= 24; ++item) {
        // 99 is no valid code, so an output left unwritten fails the comparison.
        uint8_t code = 99;
        ASSERT_EQ(kOk, CSeasonalPeriods::TermCodeOfItem(item, code));
        EXPECT_EQ(expected[item], code) << int(item);
    }
    uint8_t code = 0;
    EXPECT_EQ(kNotTwentyFourTerms, CSeasonalPeriods::TermCodeOfItem(25, code));
}

TEST_F(SeasonalPeriods, SolarTermsOfFebruary2024) {
    // The distance to the next term looks no further than the month's end: from 4 February it is
    // 15 days to the 19th, but from the 20th it is -1. On a day without a term the time text must
    // stay as the caller left it, hence "keep".
    struct Case {
        uint8_t day, code;
        int32_t next;
        std::string time;
    } cases[] = {{4, 1, 15, "16:27"}, {1, 0, 3, "keep"}, {20, 0, -1, "keep"}, {19, 2, -1, ""}};
    for (const auto& c : cases) {
        uint8_t code = 99;
        int32_t next = 99;
        std::string time = "keep";
        ASSERT_EQ(kOk, periods.GetDateSolarTerm(CSolarDate(2024, 2, c.day), code, next, time)) << int(c.day);
        EXPECT_EQ(c.code, code) << int(c.day);
        EXPECT_EQ(c.next, next) << int(c.day);
        if (!c.time.empty()) EXPECT_EQ(c.time, time) << int(c.day);
    }
}

TEST_F(SeasonalPeriods, DogDaysOf2022To2025) {
    // Holds the first day of each of the three periods, then the first day after them. The middle
    // period lasts 10 or 20 days: in 2024 it runs from 25 July up to 14 August, which is 20.
    struct Year {
        uint32_t year;
        uint8_t m1, d1, m2, d2, middle, m3, d3, m4, d4;
    } years[] = {
        {2022, 7, 16, 7, 26, 20, 8, 15, 8, 25},
        {2023, 7, 11, 7, 21, 20, 8, 10, 8, 20},
        {2024, 7, 15, 7, 25, 20, 8, 14, 8, 24},
        {2025, 7, 20, 7, 30, 10, 8, 9, 8, 19},
    };
    for (const auto& y : years) {
        struct Start {
            uint8_t month, day, period, length;
        } starts[] = {{y.m1, y.d1, 1, 10}, {y.m2, y.d2, 2, y.middle}, {y.m3, y.d3, 3, 10}, {y.m4, y.d4, 0, 0}};
        for (const auto& s : starts) {
            HotSeasonInfo info;
            ASSERT_EQ(kOk, periods.GetHotSeason(CSolarDate(y.year, s.month, s.day), info));
            EXPECT_EQ(s.period, info.period) << y.year << "-" << int(s.month) << "-" << int(s.day);
            EXPECT_EQ(s.length, info.length) << y.year;
            // Days count from 1 inside a period, and 0 goes with period 0, outside the season.
            EXPECT_EQ(s.period ? 1 : 0, info.day) << y.year;
        }
    }
    HotSeasonInfo info;
    // The season starts on 15 July, 14 days later and in the same month, so the distance is given.
    ASSERT_EQ(kOk, periods.GetHotSeason(CSolarDate(2024, 7, 1), info));
    EXPECT_EQ(0, info.period);
    EXPECT_EQ(14, info.daysToNext);
    ASSERT_EQ(kOk, periods.GetHotSeason(CSolarDate(2024, 7, 26), info));
    EXPECT_EQ(2, info.period);
    EXPECT_EQ(20, info.length);
    EXPECT_EQ(2, info.day);
    EXPECT_EQ(-1, info.daysToNext);  // the next change lies in August
}

TEST_F(SeasonalPeriods, NineNinesAroundTheSolsticeOf2023) {
    // The solstice, 22 December, is itself day 1 of the first nine. The second starts on the 31st,
    // and its next change falls in January, so the distance is -1. 11 March is the 81st and last
    // day, one day before the count ends.
    struct Case {
        uint32_t year;
        uint8_t month, day, nine, dayIn;
        int32_t next;
    } cases[] = {
        {2023, 12, 21, 0, 0, 1}, {2023, 12, 22, 1, 1, 9}, {2023, 12, 31, 2, 1, -1},
        {2024, 3, 11, 9, 9, 1},  {2024, 3, 12, 0, 0, -1}, {2024, 4, 1, 0, 0, -1},
    };
    for (const auto& c : cases) {
        Day9PeriodInfo info;
        ASSERT_EQ(kOk, periods.GetDay9Period(CSolarDate(c.year, c.month, c.day), info));
        EXPECT_EQ(c.nine, info.nine) << c.year << "-" << int(c.month) << "-" << int(c.day);
        EXPECT_EQ(c.dayIn, info.day) << int(c.day);
        EXPECT_EQ(c.next, info.daysToNext) << int(c.day);
    }
}

TEST_F(SeasonalPeriods, PlumRainsOf2024) {
    // Length and day are both 0 outside the rains. The 26 days run from 11 June to 6 July
    // inclusive. On the first day the next change is in July, so it reads -1; on the last day it
    // is 1, for the day after the end.
    struct Case {
        uint8_t month, day, length, dayIn;
        int32_t next;
    } cases[] = {{6, 1, 0, 0, 10}, {6, 11, 26, 1, -1}, {7, 6, 26, 26, 1}, {7, 7, 0, 0, -1}, {5, 20, 0, 0, -1}};
    for (const auto& c : cases) {
        BaiuInfo info;
        ASSERT_EQ(kOk, periods.GetBaiu(CSolarDate(2024, c.month, c.day), info));
        EXPECT_EQ(c.length, info.length) << int(c.month) << "-" << int(c.day);
        EXPECT_EQ(c.dayIn, info.day) << int(c.month) << "-" << int(c.day);
        EXPECT_EQ(c.next, info.daysToNext) << int(c.month) << "-" << int(c.day);
    }
}

// Recomputes each boundary from the term dates and the day cycles, so a rule that happens to fit
// only the sample years above is caught across the table's whole range.
TEST_F(SeasonalPeriods, EveryYearAgreesWithItsTerms) {
    uint32_t first = 0, last = 0;
    ASSERT_EQ(kOk, CLunarTable::Instance().GetYearRange(first, last));
    for (uint32_t year = first; year <= last; ++year) {
        // Dog days: a 庚 day, 20 days after the first 庚 day on or after 夏至.
        CSolarDate solstice = TermDate(year, 12);
        // The search starts on the solstice itself and ends within nine steps, as a stem returns
        // every ten days.
        int firstGeng = 0;
        while (StemOf(Plus(solstice, firstGeng)) != 6) ++firstGeng;
        // Twenty days on is the third 庚 day. In 2024 the first is 25 June, which gives 15 July.
        CSolarDate dogStart = Plus(solstice, firstGeng + 20);
        HotSeasonInfo hot;
        ASSERT_EQ(kOk, periods.GetHotSeason(dogStart, hot)) << year;
        EXPECT_EQ(1, hot.period) << year;
        EXPECT_EQ(1, hot.day) << year;
        EXPECT_EQ(6, StemOf(dogStart)) << year;

        // Nine-nines: 81 days from 冬至 (checked on the January to March side).
        if (year < last) {
            // The count runs into March of the following year, so the table's last year is left
            // out.
            CSolarDate winter = TermDate(year, 24);
            Day9PeriodInfo nine;
            // With the solstice as day 1, offset 80 is day 81, the ninth day of the ninth nine;
            // offset 81 is the first day outside.
            ASSERT_EQ(kOk, periods.GetDay9Period(Plus(winter, 80), nine)) << year;
            EXPECT_EQ(9, nine.nine) << year;
            EXPECT_EQ(9, nine.day) << year;
            ASSERT_EQ(kOk, periods.GetDay9Period(Plus(winter, 81), nine)) << year;
            EXPECT_EQ(0, nine.nine) << year;
        }

        // Plum rains: start on a 丙 day on or after 芒种, end on a 未 day on or after 小暑.
        CSolarDate grain = TermDate(year, 11), heat = TermDate(year, 13);
        // Starts at 0 so that a 丙 day falling on 芒种 itself counts.
        int offset = 0;
        while (StemOf(Plus(grain, offset)) != 2) ++offset;
        CSolarDate baiuStart = Plus(grain, offset);
        BaiuInfo baiu;
        ASSERT_EQ(kOk, periods.GetBaiu(baiuStart, baiu)) << year;
        // Stops the test here on failure, because the length is used next to find the last day.
        ASSERT_EQ(1, baiu.day) << year;
        // The length includes both ends, hence the 1 taken off.
        CSolarDate baiuEnd = Plus(baiuStart, baiu.length - 1);
        EXPECT_EQ(7, BranchOf(baiuEnd)) << year;
        EXPECT_TRUE(baiuEnd >= heat) << year;
        uint32_t days = 0;
        heat.DaysBetween(baiuEnd, days);
        // A branch returns every twelve days, so with the two checks above this allows only the
        // first 未 day on or after 小暑.
        EXPECT_LT(days, 12u) << year;
    }
}

TEST_F(SeasonalPeriods, CalendarActionsOnTheWire) {
    // Requests carry the year as four bytes, low byte first, then month and day as one byte each:
    // E8 07 00 00 is 2024. A distance of -1 goes out as 0, as for 20 February and 26 July, and a
    // failed action must leave the answer empty.
    struct Case {
        int32_t code;
        ByteArray request;
        Status status;
        ByteArray answer;
        const char* what;
    } cases[] = {
        {GetSolarMonthDays, {0xE8, 0x07, 0, 0, 2}, kOk, {29}, "February 2024"},
        {GetSolarMonthDays, {0xE8, 0x07, 0, 0, 13}, kBadMonth, {}, "month 13"},
        {GetWeekday, {0xE8, 0x07, 0, 0, 2, 4}, kOk, {0}, "2024-02-04 is a Sunday"},
        {SolarToLunar, {0xE7, 0x07, 0, 0, 3, 22}, kOk, {0xE7, 0x07, 0, 0, 2, 1, 1, 29}, "leap second month of 2023"},
        {GetSolarTerm, {0xE8, 0x07, 0, 0, 2, 4}, kOk, {1, 15, '1', '6', ':', '2', '7', 0}, "立春 2024"},
        {GetSolarTerm, {0xE8, 0x07, 0, 0, 2, 20}, kOk, {0, 0, 0}, "no term, none ahead"},
        {GetHotSeasonInfo, {0xE8, 0x07, 0, 0, 7, 26}, kOk, {2, 20, 2, 0}, "中伏 2024 day 2"},
        {GetDay9PeriodInfo, {0xE7, 0x07, 0, 0, 12, 22}, kOk, {1, 1, 9}, "一九 2023"},
        {GetBaiuInfo, {0xE8, 0x07, 0, 0, 6, 1}, kOk, {0, 0, 10}, "before the plum rains"},
        {GetWeekday, {0xFF, 0xFF, 0xFF, 0xFF, 1, 1}, kYearZero, {}, "a Long -1 year"},
        {SecondsToTimeSpan, {0xCD, 0x5F, 0x01, 0}, kOk, {1, 0, 0, 0, 1, 1, 1}, "90061 s"},
        {TimeSpanToSeconds, {1, 0, 0, 0, 1, 1, 1}, kOk, {0xCD, 0x5F, 0x01, 0}, "1 d 01:01:01"},
        {GetSolarYearRange, {}, kOk, {0x30, 0x06, 0, 0, 0x57, 0x08, 0, 0}, "1584-2135"},
    };
    for (const auto& c : cases) {
        CByteStream in, out;
        in.Bytes() = c.request;
        EXPECT_EQ(c.status, DispatchAction(CAlmacore::Instance(), c.code, in, out)) << c.what;
        EXPECT_EQ(c.answer, out.Bytes()) << c.what;
    }
}

// Uses no fixture, so the index must be refused without the shipped tables being loaded. 10 and 12
// are the first values past the stems and the branches.
TEST(FirstStemBranchDay, RefusesIndicesOutsideTheCycles) {
    uint32_t ordinal = 0;
    EXPECT_EQ(kBadStemIndex, periods.FirstStemDay(CSolarDate(2024, 1, 1), 10, ordinal));
    EXPECT_EQ(kBadBranchIndex, periods.FirstBranchDay(CSolarDate(2024, 1, 1), 12, ordinal));
}
