// The date info text against the started core with the shipped lists: exact texts, the hour
// that follows the clock, and the first failing request's status.
#include <gtest/gtest.h>

#include "DateInfoText.h"
#include "KnownInfoTexts.h"
#include "MonthNames.h"
#include "StartedCore.h"
#include "common/ActionCodes.h"
#include "common/Statuses.h"

namespace MonthTest {
namespace {

using KnownInfoTexts::InfoCase;
using KnownInfoTexts::kInfoTexts;


// Whole info texts are built through a started core and compared with a table, then each request
// of the build is made to fail in turn, and last the name tables are checked without a core. The
// core notes the request codes it receives and can be told to fail a given code, which lets a test
// see both the order of the requests and where a build stops. Texts are compared through GbkOf on
// both sides.
TEST(DateInfoText, ExactTextsOfKnownDates) {
    StartedCore core;
    ASSERT_TRUE(core.Started());
    for (const InfoCase& c : kInfoTexts) {
        std::wstring text;
        ASSERT_EQ(0u, MonthView::BuildDateInfoText(c.year, c.month, c.day, c.hour, text)) << GbkOf(c.text);
        EXPECT_EQ(GbkOf(c.text), GbkOf(text));
    }
}

TEST(DateInfoText, TheThirteenRequestsInOrderAndTheFirstFailureEndsTheBuild) {
    StartedCore core;
    ASSERT_TRUE(core.Started());
    std::wstring text;
    // Discards the codes noted so far, so that the next list holds the requests of this build
    // alone.
    core.TakeCodes();
    ASSERT_EQ(0u, MonthView::BuildDateInfoText(2024, 4, 10, 23, text));
    using namespace Calendar;
    const std::vector<int32_t> order = {SolarToLunar,      GetWeekday,   GetYearAnimal, GetStarSign,
                                        GetWeekOfYear,     GetDateGanZhi, GetHourGanZhi, GetSolarTerm,
                                        GetHotSeasonInfo,  GetBaiuInfo,   GetDay9PeriodInfo, GetLunarDateFestas,
                                        GetSolarDateFestas};
    EXPECT_EQ(order, core.TakeCodes());
    for (size_t i = 0; i < order.size(); ++i) {
        core.ClearFailures();
        // Each request gets a status of its own, 3000 for the first up to 3012 for the last, so
        // the returned value shows which failure ended the build.
        const uint32_t failure = 3000 + static_cast<uint32_t>(i);
        core.FailCode(order[i], failure);
        EXPECT_EQ(failure, MonthView::BuildDateInfoText(2024, 2, 10, 23, text)) << order[i];
        std::vector<int32_t> asked = core.TakeCodes();
        EXPECT_EQ(order[i], asked.back()) << "nothing is asked after the failure";
    }
    // "No festival on the day" is no failure.
    core.ClearFailures();
    // With both festival requests answering this status the build still succeeds, and the text
    // ends with the season piece and its blank, without a line break for the missing festivals.
    core.FailCode(GetLunarDateFestas, kNoActiveFesta);
    core.FailCode(GetSolarDateFestas, kNoActiveFesta);
    ASSERT_EQ(0u, MonthView::BuildDateInfoText(2024, 2, 10, 23, text));
    EXPECT_EQ(GbkOf(L"2024年(龙)2月10日(水瓶座) 星期六 第6周\r\n农历一月初一 甲辰年丙寅月甲辰日(丙子时)\r\n六九(第6天) "),
              GbkOf(text));
}

// A number outside a table comes back as its decimal digits, so 13 as a lunar month gives "13" and
// -1 as a weekday gives "-1". Weekdays count from 0, the other numbered tables from 1.
TEST(MonthNames, FixedWidthTablesAndNumbersOutsideThem) {
    using namespace MonthView;
    struct NameCase {
        std::wstring got;
        const wchar_t* expected;
    } const cases[] = {
        {LunarMonthText(1, false), L"一"},   {LunarMonthText(10, false), L"十"},
        {LunarMonthText(11, false), L"十一"}, {LunarMonthText(12, false), L"十二"},
        {LunarMonthText(4, true), L"闰四"},   {LunarMonthText(0, false), L"0"},
        {LunarMonthText(13, false), L"13"},   {LunarDayText(1), L"初一"},
        {LunarDayText(10), L"初十"},          {LunarDayText(20), L"二十"},
        {LunarDayText(21), L"廿一"},          {LunarDayText(30), L"三十"},
        {LunarDayText(31), L"31"},            {LunarDayText(0), L"0"},
        {BaiuText(false), L"入梅"},           {BaiuText(true), L"出梅"},
        {HotSeasonText(1), L"头伏"},          {HotSeasonText(3), L"末伏"},
        {HotSeasonText(4), L"4"},             {SolarTermText(1), L"立春"},
        {SolarTermText(12), L"大暑"},         {SolarTermText(24), L"大寒"},
        {SolarTermText(0), L"0"},             {SolarTermText(25), L"25"},
        {Day9PeriodText(1), L"一九"},         {Day9PeriodText(9), L"九九"},
        {Day9PeriodText(10), L"10"},          {WeekdayText(0), L"日"},
        {WeekdayText(6), L"六"},              {WeekdayText(7), L"7"},
        {WeekdayText(-1), L"-1"},
    };
    for (const NameCase& c : cases) EXPECT_EQ(GbkOf(c.expected), GbkOf(c.got));
}

}  // namespace
}  // namespace MonthTest
