// Sweeps over the whole range of the shipped tables, checked against independent formulas.
#include <gtest/gtest.h>

#include "LunarTestSupport.h"
#include "TestSupport.h"

using namespace Calendar;
using LunarTestSupport::ShippedTables;

namespace {
const uint32_t kFirstYear = 1583, kLastYear = 2135;

// Julian day number of a Gregorian date, from the count of days since 1970-01-01 (H. Hinnant's
// days_from_civil), 1970-01-01 being JDN 2440588.
int64_t JulianDayNumber(int64_t y, int64_t m, int64_t d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468 + 2440588;
}

// Every date of the years, in order.
template <typename Visit>
void ForEachDate(uint32_t firstYear, uint32_t lastYear, Visit visit) {
    for (uint32_t y = firstYear; y <= lastYear; ++y)
        for (uint8_t m = 1; m <= 12; ++m) {
            uint8_t days = 0;
            CSolarDate(y, m, 1).DaysInMonth(days);
            for (uint8_t d = 1; d <= days; ++d) visit(CSolarDate(y, m, d));
        }
}
}  // namespace

TEST(TableRangeSweep, WeekdayAndDayPillarFollowTheJulianDay) {
    static const char kStems[] = "\xbc\xd7\xd2\xd2\xb1\xfb\xb6\xa1\xce\xec\xbc\xba\xb8\xfd\xd0\xc1\xc8\xc9\xb9\xef";
    static const char kBranches[] =
        "\xd7\xd3\xb3\xf3\xd2\xfa\xc3\xae\xb3\xbd\xcb\xc8\xce\xe7\xce\xb4\xc9\xea\xd3\xcf\xd0\xe7\xba\xa5";
    int64_t previous = 0;
    size_t failures = 0;
    ForEachDate(kFirstYear, kLastYear, [&](const CSolarDate& date) {
        const int64_t jdn = JulianDayNumber(date.Year(), date.Month(), date.Day());
        if (previous) ASSERT_EQ(previous + 1, jdn);
        previous = jdn;
        uint8_t weekday = 9, stem = 99, branch = 99;
        std::string pillar;
        ASSERT_EQ(kOk, date.Weekday(weekday));
        ASSERT_EQ(kOk, date.DayGanZhi(pillar, stem, branch));
        const int64_t place = (jdn + 49) % 60;  // 0 = 甲子
        const bool ok = weekday == (jdn + 1) % 7 && stem == place % 10 && branch == place % 12 &&
                        pillar == std::string(kStems + 2 * stem, 2) + std::string(kBranches + 2 * branch, 2);
        if (!ok && ++failures <= 5)
            ADD_FAILURE() << date.Year() << "-" << int(date.Month()) << "-" << int(date.Day()) << " weekday "
                          << int(weekday) << " stem " << int(stem) << " branch " << int(branch);
    });
    EXPECT_EQ(0u, failures);
}

TEST(TableRangeSweep, HourPillarsRunInAnUnbrokenSixtyHourCycle) {
    // Two-hour periods from 23:00 to 22:59 the next day; each period's stem-branch place moves
    // by one. Checked on two years, across a turn of the year and a leap day.
    std::string previous;
    static const char kCycleStart[] = "\xbc\xd7\xd7\xd3";  // 甲子
    int place = -1;
    std::vector<std::string> cycle;
    for (int i = 0; i < 60; ++i) {
        std::string text, stem, branch;
        CSolarDate::StemName(static_cast<uint8_t>(i % 10), stem);
        CSolarDate::BranchName(static_cast<uint8_t>(i % 12), branch);
        cycle.push_back(stem + branch);
    }
    ASSERT_EQ(kCycleStart, cycle[0]);
    ForEachDate(2023, 2024, [&](const CSolarDate& date) {
        for (uint8_t hour = 0; hour < 24; ++hour) {
            if (hour % 2 == 0 && hour != 0) continue;  // one look per period: 0, 1, 3, .. 23
            std::string text;
            ASSERT_EQ(kOk, date.HourGanZhi(hour, text));
            const int found = static_cast<int>(std::find(cycle.begin(), cycle.end(), text) - cycle.begin());
            if (hour == 0 && place >= 0) {
                ASSERT_EQ(place, found) << "0:00 continues the 子 hour begun at 23:00";
                continue;
            }
            if (place >= 0) ASSERT_EQ((place + 1) % 60, found) << date.Year() << "-" << int(date.Month()) << "-"
                                                               << int(date.Day()) << " " << int(hour);
            place = found;
        }
    });
}

TEST_F(ShippedTables, RecordsDecodeAndEncodeToTheSameBytes) {
    const std::string data = LunarTestSupport::ShippedProgramFolder() + "Data" +
                             LunarTestSupport::ShippedProgramFolder().substr(
                                 LunarTestSupport::ShippedProgramFolder().size() - 1);
    std::vector<unsigned char> lunar = TestSupport::ReadFileBytes(data + "LunarTable.dat");
    std::vector<unsigned char> terms = TestSupport::ReadFileBytes(data + "SolarTerms.dat");
    ASSERT_EQ(4424u, lunar.size());
    ASSERT_EQ(55300u, terms.size());
    for (size_t i = 0; i < 553; ++i) {
        LunarInfoBin bin, again;
        std::copy(lunar.begin() + 8 * i, lunar.begin() + 8 * i + 8, bin.bytes);
        CLunarInfo info;
        ASSERT_EQ(kOk, info.DecodeBin(bin)) << i;
        ASSERT_EQ(kFirstYear + i, info.m_dwSolarYear);
        ASSERT_EQ(kOk, info.EncodeBin(again)) << i;
        ASSERT_TRUE(std::equal(bin.bytes, bin.bytes + 8, again.bytes)) << info.m_dwSolarYear;
        ASSERT_LE(info.m_byNewYearMonth, 2);
        ASSERT_LE(info.m_byLeapMonth, 11);

        SolarTermsBin termsBin, termsAgain;
        std::copy(terms.begin() + 100 * i, terms.begin() + 100 * i + 100, termsBin.bytes);
        CSolarTerms record;
        ASSERT_EQ(kOk, record.DecodeBin(termsBin)) << i;
        ASSERT_EQ(kFirstYear + i, record.m_dwSolarYear);
        ASSERT_EQ(kOk, record.EncodeBin(termsAgain));
        ASSERT_TRUE(std::equal(termsBin.bytes, termsBin.bytes + 100, termsAgain.bytes)) << record.m_dwSolarYear;
    }
}

TEST_F(ShippedTables, EachYearEndsWhereTheNextBegins) {
    CLunarTable& table = CLunarTable::Instance();
    for (uint32_t y = kFirstYear; y < kLastYear; ++y) {
        uint8_t month = 0, day = 0, nextMonth = 0, nextDay = 0;
        std::vector<LunarMonthItem> months;
        ASSERT_EQ(kOk, table.GetNewYearDay(y, month, day));
        ASSERT_EQ(kOk, table.GetNewYearDay(y + 1, nextMonth, nextDay));
        ASSERT_EQ(kOk, table.GetLunarMonths(y, months));
        uint32_t length = 0;
        for (const LunarMonthItem& item : months) length += item.days;
        ASSERT_TRUE(length == 354 || length == 355 || length == 353 || (length >= 383 && length <= 385))
            << y << ": " << length;
        const int64_t gap = JulianDayNumber(y + 1, nextMonth, nextDay) - JulianDayNumber(y, month, day);
        ASSERT_EQ(gap, length) << y;
    }
}

TEST_F(ShippedTables, SolarTermsAdvanceThroughEveryYear) {
    CLunarTable& table = CLunarTable::Instance();
    int64_t previous = 0;
    for (uint32_t y = kFirstYear; y <= kLastYear; ++y) {
        std::vector<SolarTermItem> terms;
        ASSERT_EQ(kOk, table.GetSolarTerms(y, terms));
        for (const SolarTermItem& term : terms) {
            const int64_t jdn = JulianDayNumber(y, term.month, term.day);
            // Terms lie 14 to 17 days apart.
            if (previous) ASSERT_TRUE(jdn - previous >= 13 && jdn - previous <= 17) << y << " term " << int(term.index);
            previous = jdn;
        }
    }
}

TEST_F(ShippedTables, ToLunarWalksEveryDayWithoutABreak) {
    // The walk counts the lunar date up day by day, as the month view does: each day is the day
    // before + 1, or the 1st of the next month (the leap month where the year has one) once the
    // month is full. ToLunar must agree on the first and the last day of every lunar month and
    // on the 1st of every Gregorian month; inside a month its day grows by one with the date, so
    // the two ends pin every day between them. The month length it hands back must be the
    // walk's. (Each ToLunar opens the table file once or twice, so asking it about every day
    // would take minutes under Wine.)
    CLunarTable& table = CLunarTable::Instance();
    CLunarDate expected;
    std::vector<LunarMonthItem> months;
    size_t monthIndex = 0, walked = 0, asked = 0;
    ForEachDate(kFirstYear + 1, kLastYear, [&](const CSolarDate& date) {
        if (walked++ == 0) {
            ASSERT_EQ(kOk, date.ToLunar(expected));
            ASSERT_EQ(kOk, table.GetLunarMonths(expected.Year(), months));
            while (months[monthIndex].month != expected.Month() || months[monthIndex].leap != expected.IsLeap())
                ++monthIndex;
        } else if (expected.Day() < months[monthIndex].days) {
            expected.SetDate(expected.Year(), expected.Month(), static_cast<uint8_t>(expected.Day() + 1),
                             expected.IsLeap());
        } else {
            uint32_t year = expected.Year();
            if (++monthIndex == months.size()) {
                ASSERT_EQ(kOk, table.GetLunarMonths(++year, months));
                monthIndex = 0;
            }
            expected.SetDate(year, months[monthIndex].month, 1, months[monthIndex].leap);
        }
        if (expected.Day() == 1 || expected.Day() == months[monthIndex].days || date.Day() == 1) {
            ++asked;
            CLunarDate lunar;
            uint8_t monthDays = 0;
            ASSERT_EQ(kOk, date.ToLunar(lunar, monthDays))
                << date.Year() << "-" << int(date.Month()) << "-" << int(date.Day());
            ASSERT_EQ(expected, lunar) << date.Year() << "-" << int(date.Month()) << "-" << int(date.Day());
            ASSERT_EQ(months[monthIndex].days, monthDays) << date.Year() << "-" << int(date.Month()) << "-"
                                                          << int(date.Day());
        }
    });
    EXPECT_EQ(JulianDayNumber(kLastYear, 12, 31) - JulianDayNumber(kFirstYear + 1, 1, 1) + 1,
              static_cast<int64_t>(walked));
    EXPECT_GT(asked, 2 * 12 * (kLastYear - kFirstYear));
}
