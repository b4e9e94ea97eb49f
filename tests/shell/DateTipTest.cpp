// The info tip: which cell lies under the cursor, when the tip shows and hides, where it goes.
#include <gtest/gtest.h>

#include <vector>

#include "DateCellHit.h"
#include "DateTipTimers.h"
#include "InfoTipPlace.h"

using namespace Velmora;

namespace {

// The design's grid: cell i at column i % 7, row i / 7; day label 750 x 255, the information
// label 255 high below it.
std::vector<CellBox> DesignCells() {
    std::vector<CellBox> cells;
    for (int i = 0; i < 35; ++i) cells.push_back({92.0 + 628 * (i % 7), 705.0 + 510 * (i / 7), 750, 255, 255});
    return cells;
}

}  // namespace

TEST(DateCellHit, CellsWithTheirEdgesAndTheInfoHalf) {
    const std::vector<CellBox> cells = DesignCells();
    struct Case {
        double x, y;
        int cell;
        bool infoHalf;
    } cases[] = {
        {92, 705, 0, false},     {842, 705, 0, false},  {92, 960, 0, false},  {92, 961, 0, true},
        {92, 1215, 0, true},     {92, 1216, 7, false},  // the next row's day label starts at 1215
        // the day labels of neighbouring columns overlap: the lower index wins
        {720, 800, 0, false},    {843, 800, 1, false},  {91, 800, -1, false},
        {3990, 705 + 510 * 4 + 300, 34, true},          {4611, 800, -1, false},  {2000, 100, -1, false},
    };
    for (const Case& c : cases) {
        CellHit hit;
        EXPECT_EQ(c.cell >= 0, HitTestCells(cells, c.x, c.y, hit)) << c.x << "," << c.y;
        EXPECT_EQ(c.cell, hit.cell) << c.x << "," << c.y;
        EXPECT_EQ(c.infoHalf, hit.infoHalf) << c.x << "," << c.y;
    }
    // Rows touch at an edge, which belongs to both: the lower index wins.
    CellHit hit;
    ASSERT_TRUE(HitTestCells(cells, 92, 1215, hit));
    EXPECT_EQ(0, hit.cell);
}

TEST(InfoTipPlace, BesideTheCursorInsideTheWorkArea) {
    const TwipsRect work = {0, 0, 19200, 14400};
    const TwipsRect leftTaskbar = {900, 0, 19200, 14400};
    const TwipsRect topTaskbar = {0, 600, 19200, 14400};
    struct Case {
        const char* what;
        double x, y;
        const TwipsRect* area;
        double left, top;
    } cases[] = {
        {"right of and above the cursor", 5000, 5000, &work, 5060, 5000 - 1260 - 60},
        {"exactly fits on the right", 19200 - 2355 - 60, 5000, &work, 19200 - 2355, 3680},
        {"at the right edge it goes left", 19000, 5000, &work, 19000 - 2355 - 60, 3680},
        {"near the top it goes below", 5000, 1000, &work, 5060, 1060},
        {"at the bottom right corner: left and above", 19100, 14300, &work, 19100 - 2415, 14300 - 1320},
        {"a taskbar on the left does not matter on the right", 19000, 5000, &leftTaskbar, 16585, 3680},
        {"below a top taskbar", 5000, 1500, &topTaskbar, 5060, 1560},
        {"unknown work area: right and above", 19000, 100, nullptr, 19060, 100 - 1320},
    };
    for (const Case& c : cases) {
        TipPosition place = PlaceTipBesideCursor(c.x, c.y, 2355, 1260, c.area);
        EXPECT_DOUBLE_EQ(c.left, place.left) << c.what;
        EXPECT_DOUBLE_EQ(c.top, place.top) << c.what;
    }
    // A screen too narrow for the tip on either side, and too low above and below: at the cursor.
    const TwipsRect narrow = {0, 0, 3000, 2000};
    TipPosition place = PlaceTipBesideCursor(1000, 900, 2355, 1260, &narrow);
    EXPECT_DOUBLE_EQ(1000, place.left);
    EXPECT_DOUBLE_EQ(900, place.top);
}

namespace {

// Runs show ticks over one cell until a tip is asked for; the number of ticks it took.
int TicksUntilShown(DateTipTimers& timers, int cell, int limit = 40) {
    for (int tick = 1; tick <= limit; ++tick) {
        TipTickActions actions = timers.ShowTick(cell, false);
        if (actions.showCell >= 0) {
            timers.ShowResult(actions.showCell, true);
            return tick;
        }
        if (actions.stopTimer) return -tick;
    }
    return 0;
}

}  // namespace

TEST(DateTipTimers, RestingTenTicksOnOneCellShowsItsTipOnce) {
    DateTipTimers timers;
    timers.Start(TipMode::MonthView);
    // The first tick over a new cell only notes it; ten more count.
    EXPECT_EQ(11, TicksUntilShown(timers, 5));
    EXPECT_EQ(5, timers.ShownCell());
    // The same cell again (the cursor moved within it, the timer restarted): no second tip, the
    // timer stops on the tenth tick.
    timers.Start(TipMode::MonthView);
    EXPECT_EQ(-10, TicksUntilShown(timers, 5));
    // After a visit to another cell the first one shows again.
    timers.Start(TipMode::MonthView);
    EXPECT_EQ(11, TicksUntilShown(timers, 6));
    timers.Start(TipMode::MonthView);
    EXPECT_EQ(11, TicksUntilShown(timers, 5));
}

TEST(DateTipTimers, LeavingTheCellsForgetsThemAndAVisibleTipGoesWithTheCursor) {
    DateTipTimers timers;
    timers.Start(TipMode::MonthView);
    ASSERT_EQ(11, TicksUntilShown(timers, 5));
    // Off the panel: the tip is stopped and the cells forgotten, so the cell shows again.
    timers.Start(TipMode::MonthView);
    TipTickActions off = timers.ShowTick(-1, true);
    EXPECT_TRUE(off.stopDateTip);
    EXPECT_EQ(-1, timers.LastCell());
    EXPECT_EQ(-1, timers.ShownCell());
    EXPECT_EQ(11, TicksUntilShown(timers, 5));
    // A visible tip: the same cell stops the timer, another cell hides the tip and counts on for
    // itself, so a cursor that jumped there and rests gets its tip without another move.
    timers.Start(TipMode::MonthView);
    TipTickActions same = timers.ShowTick(5, true);
    EXPECT_TRUE(same.stopTimer);
    EXPECT_FALSE(same.stopDateTip);
    TipTickActions other = timers.ShowTick(6, true);
    EXPECT_TRUE(other.hideTip);
    EXPECT_FALSE(other.stopTimer);
    EXPECT_FALSE(other.stopDateTip);
    EXPECT_EQ(6, timers.LastCell());
    EXPECT_EQ(10, TicksUntilShown(timers, 6)) << "the tick that hid the old tip noted the new cell";
}

TEST(DateTipTimers, AnEmptyCellOrAFailedTextShowsNothingAndTriesAgain) {
    DateTipTimers timers;
    timers.Start(TipMode::MonthView);
    for (int tick = 0; tick < 10; ++tick) timers.ShowTick(3, false);
    TipTickActions actions = timers.ShowTick(3, false);
    ASSERT_EQ(3, actions.showCell);
    timers.ShowResult(3, false);
    EXPECT_EQ(-1, timers.ShownCell());
    timers.Start(TipMode::MonthView);
    EXPECT_EQ(10, TicksUntilShown(timers, 3));
}

TEST(DateTipTimers, HidingAfterTenSecondsOrAtOnceOffTheOverlay) {
    DateTipTimers timers;
    timers.Start(TipMode::MonthView);
    for (int tick = 1; tick < 10; ++tick) EXPECT_FALSE(timers.HideTick(true, true).stopDateTip) << tick;
    TipTickActions tenth = timers.HideTick(true, true);
    EXPECT_TRUE(tenth.stopDateTip);
    EXPECT_TRUE(tenth.stopTimer);
    timers.RestartHideCount();
    timers.HideTick(true, true);
    EXPECT_TRUE(timers.HideTick(true, false).stopDateTip) << "the cursor left the overlay";
    TipTickActions none = timers.HideTick(false, true);
    EXPECT_TRUE(none.stopTimer);
    EXPECT_FALSE(none.stopDateTip);
}

TEST(DateTipTimers, TrayTipShowsOnTheTenthTickAndEndsTheTrayRound) {
    DateTipTimers timers;
    timers.Start(TipMode::Tray);
    for (int tick = 1; tick < 10; ++tick) EXPECT_FALSE(timers.TrayShowTick(false, false).showToday);
    TipTickActions tenth = timers.TrayShowTick(false, false);
    EXPECT_TRUE(tenth.showToday);
    EXPECT_TRUE(tenth.stopTimer);
    EXPECT_TRUE(timers.TrayShowTick(false, true).stopTimer) << "tray tip done";
    EXPECT_FALSE(timers.TrayShowTick(false, true).showToday);
    EXPECT_TRUE(timers.TrayShowTick(true, false).stopTimer) << "a tip shows already";
    timers.Start(TipMode::Tray);
    for (int tick = 1; tick < 10; ++tick) EXPECT_FALSE(timers.HideTick(true, false).stopTrayTip) << tick;
    TipTickActions hide = timers.HideTick(true, false);
    EXPECT_TRUE(hide.stopTrayTip);
    EXPECT_FALSE(hide.stopDateTip);
}
