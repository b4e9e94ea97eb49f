// The month grid against the started core with the shipped festival lists: all 35 cells of
// known months, the cells' colours and boldness, today's mark, the priority chain and the
// enable list, the requests a month costs, a failing core, and the steps through the range.
#include <gtest/gtest.h>

#include <algorithm>

#include "Actions.h"
#include "CellText.h"
#include "KnownMonths.h"
#include "MonthGrid.h"
#include "RecordingPanel.h"
#include "StartedCore.h"
#include "common/ActionCodes.h"
#include "common/Statuses.h"

namespace MonthTest {
namespace {

using KnownMonths::kMonths;
using KnownMonths::MonthCase;
using MonthView::MonthGrid;


using CellText::Utf8Of;

// A real grid draws into a recording panel, with a started core behind it and a clock that the
// test sets, and the tests read the panel's labels back as text. Most tests share a fixture, which
// prepares the grid with a year range, colours and an enable list before the first drawing. The
// core's log of request codes shows what a month costs, and its forced failures show what survives
// an error. A cell's number is its row times 7 plus its column, with Sunday as column 0.
std::string Cells(const RecordingPanel& panel) {
    return CellText::Cells([&](bool date, int i) { return date ? panel.Date(i).text : panel.Festa(i).text; });
}

// Unlike the line made for a whole month, an empty cell gives "/" here and not ".", and a day
// without an information line gives, for example, "9/".
std::string Cell(const RecordingPanel& panel, int cell) {
    return Utf8Of(panel.Date(cell).text) + "/" + Utf8Of(panel.Festa(cell).text);
}

class MonthGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(core.Started());
        ASSERT_EQ(0u, CoreClient::GetDisplayStatus(display, CoreClient::kFalse));
        // The grid takes its limits from here; the tests of the steps and of a clock outside the
        // range rely on 1584 and 2135.
        grid.SetYearRange(1584, 2135);
        grid.SetColors(display.m_stFontColorDesc);
        grid.ApplyFestaEnableList(display);
    }
    // A chain, an enable list and the relay-first flag as the settings dialog applies them.
    void UseDisplay(const wchar_t* rule, const wchar_t* enableList, bool relayFirst = false) {
        // The settings go two ways: the chain and the relay flag are applied outside the grid,
        // while the enable list must also be handed to the grid, as below. The display's colours
        // stay as SetUp read them.
        ASSERT_EQ(0u, ApplyDisplay(rule, enableList, relayFirst));
        display.m_strFestaEnableList = enableList;
        grid.ApplyFestaEnableList(display);
    }
    const CoreClient::FontColorDesc& Colors() const { return display.m_stFontColorDesc; }

    StartedCore core;
    RecordingPanel panel;
    FixedClock clock;
    // Declared after panel and clock because it is built on both; members are constructed in this
    // order and destroyed in reverse.
    MonthGrid grid{panel, clock};
    CoreClient::DisplayStatus display = {};
};

TEST_F(MonthGridTest, KnownMonthsShowEveryCellByTheDefaultChain) {
    for (const MonthCase& c : kMonths) {
        grid.DrawMonth(c.year, c.month);
        std::string where = std::to_string(c.year) + "-" + std::to_string(c.month);
        EXPECT_EQ(c.cells, Cells(panel)) << where;
        EXPECT_EQ(std::to_wstring(c.year), panel.year) << where;
        EXPECT_EQ(std::to_wstring(c.month), panel.month) << where;
        int32_t year = 0;
        uint8_t month = 0;
        // The grid's own record of the month is checked beside the panel's labels, since the two
        // are kept separately.
        grid.GetShownMonth(year, month);
        EXPECT_EQ(c.year, year) << where;
        EXPECT_EQ(c.month, month) << where;
    }
}

// Which colour and weight each kind of line has, and the weekend's day numbers.
TEST_F(MonthGridTest, EachInformationTypeHasItsColourAndWeight) {
    const CoreClient::FontColorDesc& colors = Colors();
    // The colour is a pointer to a member, so a row names the field and the test reads its value
    // from the display's current colours.
    struct StyleCase {
        int32_t year;
        int month;
        int cell;
        uint32_t CoreClient::FontColorDesc::*color;
        bool bold;
    } const cases[] = {
        {2024, 2, 7, &CoreClient::FontColorDesc::m_dwSolarTermColor, true},       // 立春
        {2024, 2, 13, &CoreClient::FontColorDesc::m_dwLunarFestivalColor, true},  // 春节, lunar 1-1
        {2024, 2, 12, &CoreClient::FontColorDesc::m_dwLunarFestivalColor, false}, // 除夕
        {2024, 2, 17, &CoreClient::FontColorDesc::m_dwSolarFestivalColor, false}, // 情人节
        {2024, 2, 8, &CoreClient::FontColorDesc::m_dwDay9PeriodColor, true},      // 六九
        {2024, 3, 14, &CoreClient::FontColorDesc::m_dwLunarMonthColor, false},    // 二月
        {2024, 2, 9, &CoreClient::FontColorDesc::m_dwDateColor, false},           // 廿七
        {2024, 6, 16, &CoreClient::FontColorDesc::m_dwBaiuColor, true},           // 入梅
        {2024, 7, 15, &CoreClient::FontColorDesc::m_dwHotSeasonColor, true},      // 头伏
        {2024, 8, 26, &CoreClient::FontColorDesc::m_dwHotSeasonColor, true},      // 出伏
    };
    for (const StyleCase& c : cases) {
        grid.DrawMonth(c.year, c.month);
        const LabelState& line = panel.Festa(c.cell);
        std::string where = std::to_string(c.year) + "-" + std::to_string(c.month) + " " + Cell(panel, c.cell);
        EXPECT_EQ(colors.*c.color, line.foreColor) << where;
        EXPECT_EQ(c.bold, line.bold) << where;
        // The information line keeps the ordinary date shadow even at a weekend: cell 7 is a
        // Sunday and cell 13 a Saturday.
        EXPECT_EQ(colors.m_dwDateShdColor, line.shadowColor) << where;
    }
    grid.DrawMonth(2024, 3);
    // Columns 0 and 6, that is Sundays and Saturdays. Cell 0 holds March 31, which wrapped from
    // the sixth week to the top.
    for (int cell : {0, 6, 7, 13, 34}) {
        EXPECT_EQ(colors.m_dwWeedendDateColor, panel.Date(cell).foreColor) << cell;
        EXPECT_EQ(colors.m_dwWeekendDateShdColor, panel.Date(cell).shadowColor) << cell;
    }
    // Cell 8 is a Monday, cells 12 and 33 are Fridays.
    for (int cell : {8, 12, 33}) {
        EXPECT_EQ(colors.m_dwDateColor, panel.Date(cell).foreColor) << cell;
        EXPECT_EQ(colors.m_dwDateShdColor, panel.Date(cell).shadowColor) << cell;
    }
}

TEST_F(MonthGridTest, TodayIsMarkedOnlyInTodaysMonthAndMovesWithTheDate) {
    const CoreClient::FontColorDesc& colors = Colors();
    // February 1, 2024 is a Thursday in cell 4, so day 10 is in cell 13.
    clock.now = {2024, 2, 10, 9};
    grid.RedrawMonthView(true);
    EXPECT_EQ(L"2024", panel.year);
    ASSERT_TRUE(grid.IsTodayShown());
    EXPECT_EQ(13, panel.markerCell);
    EXPECT_EQ(13, grid.TodayCell());
    EXPECT_EQ(colors.m_dwCurDayBkgColor, panel.markerColor);
    EXPECT_EQ(colors.m_dwCurDayColor, panel.Date(13).foreColor);
    EXPECT_TRUE(panel.Date(13).bold);
    EXPECT_FALSE(panel.Date(13).showShadow);
    // The neighbour follows the display's shadow setting, while today's number has its shadow off
    // whatever the setting is.
    EXPECT_EQ(colors.m_blShowShd != 0, panel.Date(12).showShadow);
    EXPECT_FALSE(panel.Date(12).bold);

    grid.ShowNextMonth();
    EXPECT_FALSE(grid.IsTodayShown());
    EXPECT_EQ(colors.m_blShowShd != 0, panel.Date(13).showShadow) << "the old mark's style stays";
    grid.RedrawMonthView(true);
    EXPECT_TRUE(grid.IsTodayShown());

    // Midnight: the month on show held the old today, so the mark moves on, into March too.
    clock.now = {2024, 2, 11, 0};
    grid.HandleDateChanged();
    EXPECT_EQ(14, panel.markerCell);
    EXPECT_FALSE(panel.Date(13).bold);
    // The clock moves to March before February is drawn, so February is on show without a today. A
    // date change then must not switch the month.
    clock.now = {2024, 3, 1, 0};
    grid.DrawMonth(2024, 2);
    EXPECT_FALSE(grid.IsTodayShown());
    grid.HandleDateChanged();
    EXPECT_EQ(L"2", panel.month) << "a month without today stays on show";
    grid.DrawMonth(2024, 3);
    // March 1 is in cell 5, so day 31 would fall on cell 35, one past the end, and goes to cell 0.
    clock.now = {2024, 3, 31, 23};
    grid.HandleDateChanged();
    EXPECT_EQ(0, panel.markerCell) << "day 31 wrapped into the first cell";
}

TEST_F(MonthGridTest, TheChainDecidesBetweenTypesOfTheSameDay) {
    // The type furthest left in the chain wins. February 10 has both a lunar and a Gregorian
    // festival: with 0 in front it shows 气象节, with 5 in front, as below, 春节. The order of the
    // enable list is the same in both, so it is not what decides.
    UseDisplay(L"0-1-2-3-4-5", L"5,4,3,2,1,0");
    grid.DrawMonth(2024, 2);
    EXPECT_EQ("10/气象节", Cell(panel, 13));
    EXPECT_EQ("14/七九", Cell(panel, 17));
    EXPECT_EQ("4/立春", Cell(panel, 7)) << "alone on its day";
    // Blanks and line breaks in the stored rule change nothing.
    UseDisplay(L" 5-4-3\r\n-2-1-0", L"5,4,3,2,1,0");
    grid.DrawMonth(2024, 2);
    EXPECT_EQ("10/春节", Cell(panel, 13));
    EXPECT_EQ("14/情人节", Cell(panel, 17));
}

TEST_F(MonthGridTest, TheEnableListLeavesOutTypesAndARefusedListLeavesOnlyLunarDates) {
    // An empty list and a list with a gap both leave the lunar date: the month's name on its first
    // day, February 10, and the day's name on February 4. In "1,,2" the valid numbers are dropped
    // too, whereas the repeated 4 in "4,4" is accepted.
    struct EnableCase {
        const wchar_t* list;
        const char* feb10;
        const char* feb4;
    } const cases[] = {
        {L"", "10/一月", "4/廿五"},
        {L"1,,2", "10/一月", "4/廿五"},
        {L"5", "10/一月", "4/立春"},
        {L"4,4", "10/春节", "4/廿五"},
    };
    for (const EnableCase& c : cases) {
        display.m_strFestaEnableList = c.list;
        grid.ApplyFestaEnableList(display);
        grid.DrawMonth(2024, 2);
        std::string where = Utf8Of(c.list);
        EXPECT_EQ(c.feb10, Cell(panel, 13)) << where;
        EXPECT_EQ(c.feb4, Cell(panel, 7)) << where;
    }
    display.m_strFestaEnableList = L"1,,2";
    grid.ApplyFestaEnableList(display);
    // The range goes one past each end of the types 0 to 5, so it also shows that a number that is
    // no type is reported as disabled.
    for (int type = -1; type <= 6; ++type) EXPECT_FALSE(grid.IsInfoTypeEnabled(type)) << type;
    display.m_strFestaEnableList = L"5,0";
    grid.ApplyFestaEnableList(display);
    EXPECT_TRUE(grid.IsInfoTypeEnabled(0));
    EXPECT_TRUE(grid.IsInfoTypeEnabled(5));
    EXPECT_FALSE(grid.IsInfoTypeEnabled(4));
    EXPECT_FALSE(grid.IsInfoTypeEnabled(6));
}

TEST_F(MonthGridTest, RelayFestivalsFirstOrNotChoosesTheFirstRow) {
    // May 12 has two Gregorian festivals. With the flag set the weekday-relative 母亲节 is taken,
    // without it the fixed-date 护士节; the chain is the same both times.
    UseDisplay(L"5-4-3-2-1-0", L"5,4,3,2,1,0", true);
    grid.DrawMonth(2024, 5);
    EXPECT_EQ("12/母亲节", Cell(panel, 14));
    UseDisplay(L"5-4-3-2-1-0", L"5,4,3,2,1,0", false);
    grid.DrawMonth(2024, 5);
    EXPECT_EQ("12/护士节", Cell(panel, 14));
}

// The look-ups of a type run only on the days its answers name: the lunar date once per
// lunar month, and far fewer requests than six per cell.
TEST_F(MonthGridTest, AMonthAsksEachTypeOnlyOnItsDueDays) {
    // Discards the codes that set-up caused, so that the counts below belong to this one drawing.
    core.TakeCodes();
    grid.DrawMonth(2024, 2);
    std::vector<int32_t> codes = core.TakeCodes();
    auto count = [&](int32_t code) { return std::count(codes.begin(), codes.end(), code); };
    EXPECT_EQ(2, count(Calendar::SolarToLunar)) << "Feb 1 and the new year on Feb 10";
    EXPECT_EQ(1, count(Calendar::GetWeekday));
    EXPECT_EQ(1, count(Calendar::GetSolarMonthDays));
    EXPECT_EQ(35, count(Calendar::ClearRestrainMarks));
    // February starts in cell 4, so four empty cells come before day 1; the other 3 are the room
    // left for the month's own requests.
    EXPECT_LE(count(Calendar::GetSolarTerm), 4 + 3) << "the leading empty cells repeat day 1";
    EXPECT_LT(static_cast<long>(codes.size()), 35 * 3);
}

TEST_F(MonthGridTest, AFailingTypeIsLeftOutForTheRestOfTheMonth) {
    core.FailCode(Calendar::GetSolarTerm, Calendar::kGenericFailure);
    core.TakeCodes();
    grid.DrawMonth(2024, 2);
    std::vector<int32_t> codes = core.TakeCodes();
    // One failure is enough: the type is not asked again in this drawing, and February 4 falls
    // back to its lunar date.
    EXPECT_EQ(1, std::count(codes.begin(), codes.end(), Calendar::GetSolarTerm));
    EXPECT_EQ("4/廿五", Cell(panel, 7));
    EXPECT_EQ("10/春节", Cell(panel, 13)) << "the other types go on";
    core.ClearFailures();
    // Without a lunar date neither the fallback line nor a lunar festival can be found, so
    // February 9 keeps its day number alone, while the Gregorian festival of February 14 still
    // appears.
    core.FailCode(Calendar::SolarToLunar, Calendar::kGenericFailure);
    grid.DrawMonth(2024, 2);
    EXPECT_EQ("9/", Cell(panel, 12)) << "no lunar line, no lunar festival";
    EXPECT_EQ("14/情人节", Cell(panel, 17));
}

// A month the core cannot give (it stopped) is not announced over the old grid.
TEST_F(MonthGridTest, AFailedFillChangesNothing) {
    clock.now = {2024, 2, 10, 9};
    grid.DrawMonth(2024, 2);
    const std::string before = Cells(panel);
    // Both answers are needed to lay out a month, so a failure of either must stop the fill before
    // a label changes.
    for (int32_t code : {Calendar::GetWeekday, Calendar::GetSolarMonthDays}) {
        core.FailCode(code, Calendar::kNotInitialized);
        grid.DrawMonth(2025, 7);
        // Called after the failed jump to 2025-07, so this step starts from February 2024 and
        // fails as well; the grid must not have moved to the month it could not draw.
        grid.ShowNextMonth();
        EXPECT_EQ(before, Cells(panel)) << code;
        EXPECT_EQ(L"2024", panel.year) << code;
        EXPECT_EQ(L"2", panel.month) << code;
        EXPECT_TRUE(grid.IsTodayShown()) << code;
        int32_t year = 0;
        uint8_t month = 0;
        grid.GetShownMonth(year, month);
        EXPECT_EQ(2024, year) << code;
        EXPECT_EQ(2, month) << code;
        EXPECT_EQ(panel.begins, panel.ends) << "the update bracket is closed on every path";
        EXPECT_EQ(0, panel.depth);
        core.ClearFailures();
    }
    // A panel with one day label too few is refused with a status, and the texts on show stay as
    // they were.
    panel.dateCells = 34;
    EXPECT_EQ(Calendar::kGenericFailure, grid.FillMonthPanel(2025, 7, 0, false));
    EXPECT_EQ(before, Cells(panel));
}

TEST_F(MonthGridTest, StepsCrossYearsAndStopAtTheEndsOfTheRange) {
    // A step is a pointer to a member function, so one loop covers all four directions. A row
    // whose expected month equals its start is a step past the range, which must do nothing; a
    // year step keeps the month.
    struct StepCase {
        int32_t year;
        int month;
        void (MonthGrid::*step)();
        int32_t expectYear;
        int expectMonth;
    } const cases[] = {
        {2024, 12, &MonthGrid::ShowNextMonth, 2025, 1},  {2025, 1, &MonthGrid::ShowPrevMonth, 2024, 12},
        {2024, 2, &MonthGrid::ShowNextYear, 2025, 2},    {2024, 2, &MonthGrid::ShowPrevYear, 2023, 2},
        {2024, 5, &MonthGrid::ShowNextMonth, 2024, 6},   {1584, 1, &MonthGrid::ShowPrevMonth, 1584, 1},
        {1584, 1, &MonthGrid::ShowPrevYear, 1584, 1},    {2135, 12, &MonthGrid::ShowNextMonth, 2135, 12},
        {2135, 12, &MonthGrid::ShowNextYear, 2135, 12},  {1584, 12, &MonthGrid::ShowPrevYear, 1584, 12},
    };
    for (const StepCase& c : cases) {
        grid.DrawMonth(c.year, c.month);
        const std::string before = Cells(panel);
        (grid.*c.step)();
        std::string where = std::to_string(c.year) + "-" + std::to_string(c.month);
        int32_t year = 0;
        uint8_t month = 0;
        grid.GetShownMonth(year, month);
        EXPECT_EQ(c.expectYear, year) << where;
        EXPECT_EQ(c.expectMonth, month) << where;
        EXPECT_EQ(std::to_wstring(c.expectYear), panel.year) << where;
        // A refused step must leave the cells alone as well as the year and month.
        if (c.expectYear == c.year && c.expectMonth == c.month) EXPECT_EQ(before, Cells(panel)) << where;
    }
    for (auto bad : {std::make_pair(1583, 12), std::make_pair(2136, 1), std::make_pair(2024, 0),
                     std::make_pair(2024, 13)}) {
        grid.DrawMonth(2024, 2);
        // The count of update brackets shows whether a drawing was even begun: for a year or month
        // outside the limits it must not change.
        const int begins = panel.begins;
        grid.DrawMonth(bad.first, bad.second);
        EXPECT_EQ(begins, panel.begins) << bad.first << "-" << bad.second << ": nothing at all happens";
        EXPECT_EQ(L"2", panel.month);
    }
}

// Nothing is drawn while the clock lies outside the range: the labels keep an empty text,
// never the control's default caption.
TEST_F(MonthGridTest, NoMonthIsDrawnForAClockOutsideTheRange) {
    clock.now = {2200, 1, 1, 0};
    grid.RedrawMonthView(true);
    EXPECT_EQ(0, panel.begins);
    // Start values that the grid would not give, so the zeros below prove that both were written:
    // 0 and 0 stand for no month on show.
    int32_t year = -1;
    uint8_t month = 255;
    grid.GetShownMonth(year, month);
    EXPECT_EQ(0, year);
    EXPECT_EQ(0, month);
    // With no month on show there is nothing to step from, so the steps draw nothing either.
    grid.ShowNextMonth();
    grid.ShowPrevYear();
    EXPECT_EQ(0, panel.begins);
}

TEST_F(MonthGridTest, CellDaysAreReadBackFromTheDayLabels) {
    // Cell 0 gives 31, the wrapped last Sunday, and cell 1 is empty, which is a failure and not a
    // day 0. The indexes -1 and 35 lie just outside the grid and fail in the same way.
    grid.DrawMonth(2024, 3);
    struct DayCase {
        int cell;
        uint32_t status;
        int day;
    } const cases[] = {
        {0, 0, 31}, {1, Calendar::kGenericFailure, 0}, {5, 0, 1}, {34, 0, 30},
        {-1, Calendar::kGenericFailure, 0}, {35, Calendar::kGenericFailure, 0},
    };
    for (const DayCase& c : cases) {
        int day = 0;
        EXPECT_EQ(c.status, grid.GetCellDay(c.cell, day)) << c.cell;
        if (c.status == 0) EXPECT_EQ(c.day, day) << c.cell;
    }
}

// Festival names are cut in characters of the wide text, never in bytes of their GBK form.
TEST(FitFestaText, KeepsTwoNeighbouringLinesShort) {
    // A text is cut to four characters. If the left neighbour has four and the text at least
    // three, both are cut to three: 艾滋病日 beside 国际残疾人 become 艾滋病 and 国际残. A two-character text
    // such as 元旦 leaves the neighbour whole, and a cell outside the grid gets its text back uncut.
    struct FitCase {
        int cell;
        const wchar_t* left;  // the line of cell - 1 before the fit
        const wchar_t* text;
        const wchar_t* result;
        const wchar_t* leftAfter;
    } const cases[] = {
        {3, L"艾滋病日", L"国际残疾人", L"国际残", L"艾滋病"},
        {3, L"初二", L"国际残疾人", L"国际残疾", L"初二"},
        {3, L"十二月", L"志愿人员日", L"志愿人员", L"十二月"},
        {3, L"艾滋病日", L"元旦", L"元旦", L"艾滋病日"},
        {3, L"艾滋病日", L"法制日", L"法制日", L"艾滋病"},
        {7, L"艾滋病日", L"国际残疾人", L"国际残疾", L"艾滋病日"},  // column 0 has no left neighbour
        {0, L"", L"国际残疾人", L"国际残疾", L""},
        {-1, L"", L"国际残疾人", L"国际残疾人", L""},
        {35, L"", L"国际残疾人", L"国际残疾人", L""},
        {3, L"Abcd", L"Valentine", L"Val", L"Abc"},
    };
    for (const FitCase& c : cases) {
        // A new panel for each row, because the fit may shorten the neighbour's label and that
        // must not carry over into the next row.
        RecordingPanel panel;
        FixedClock clock;
        MonthGrid grid(panel, clock);
        // The neighbour is written for cells 1 to 34 alone, since cell 0 and the two cells outside
        // the grid have no valid cell before them. Cell 7 gets one as well, to show that the end
        // of the row above is left untouched.
        if (c.cell > 0 && c.cell < MonthView::kCellCount) panel.festas[c.cell - 1].text = c.left;
        EXPECT_EQ(Utf8Of(c.result), Utf8Of(grid.FitFestaText(c.cell, c.text))) << Utf8Of(c.text);
        if (c.cell > 0 && c.cell < MonthView::kCellCount)
            EXPECT_EQ(Utf8Of(c.leftAfter), Utf8Of(panel.festas[c.cell - 1].text)) << Utf8Of(c.text);
    }
}

}  // namespace
}  // namespace MonthTest
