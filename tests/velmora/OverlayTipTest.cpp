// The info tip of the day under a resting cursor: when it shows and hides, what it says, where
// it goes, that clicks pass through it and that it leaves no GDI objects behind.
#include <gtest/gtest.h>

#include <iostream>

#include "OverlayFixture.h"
#include "WindowClasses.h"
#include "frmMainIds.h"

using namespace VelmoraTest;

namespace {

const POINT kAway = {5, 5};

}  // namespace

class OverlayTipTest : public OverlayTest {
protected:
    HWND Tip() const { return Driver::FindProcessWindow(program.Id(), Velmora::kInfoTipClass); }
    HWND TipText() const { return Driver::FindProcessWindow(program.Id(), Velmora::kInfoTipTextClass); }
    bool TipVisible() const {
        HWND tip = Tip();
        return tip && IsWindowVisible(tip);
    }
    // Milliseconds until the tip shows (-1: not within `limitMs`).
    long WaitForTip(DWORD limitMs) const {
        const DWORD start = GetTickCount();
        for (;; Sleep(10)) {
            if (TipVisible()) return static_cast<long>(GetTickCount() - start);
            if (GetTickCount() - start >= limitMs) return -1;
        }
    }
    long WaitForTipGone(DWORD limitMs) const {
        const DWORD start = GetTickCount();
        for (;; Sleep(20)) {
            if (!TipVisible()) return static_cast<long>(GetTickCount() - start);
            if (GetTickCount() - start >= limitMs) return -1;
        }
    }
    // The middle of a cell's day label.
    POINT CellPoint(int cell) const {
        HWND label = Driver::FindControl(main, Velmora::kLblDatesFirst + cell);
        RECT rect = {};
        GetWindowRect(label, &rect);
        return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }
    // A cell that shows a day.
    int DayCell(int from) const {
        for (int cell = from; cell < Velmora::kMonthCells; ++cell)
            if (!Driver::ControlText(main, Velmora::kLblDatesFirst + cell).empty()) return cell;
        return -1;
    }
    std::wstring TipLabel() const { return Driver::ControlText(TipText(), Velmora::kLblInfoTipId); }
    // Away from the calendar until the tip is gone; the cells then count as unvisited.
    void LeaveCalendar() {
        RestCursorAt(kAway, 50);
        WaitForTipGone(2000);
    }
};

TEST_F(OverlayTipTest, RestingOnACellShowsItsDayAfterTenTicks) {
    WriteSettings(true);
    ASSERT_TRUE(StartCalendar());
    ASSERT_FALSE(ShownMonth().empty()) << "no month drawn";
    const int cell = DayCell(10);
    ASSERT_GE(cell, 0);
    Driver::MoveMouseTo(CellPoint(cell));
    const long shownAfter = WaitForTip(3000);
    EXPECT_GE(shownAfter, 450);
    EXPECT_LE(shownAfter, 800);
    const std::wstring day = Driver::ControlText(main, Velmora::kLblDatesFirst + cell);
    const std::wstring month = Driver::ControlText(main, Velmora::kLblCurMonth);
    const std::wstring text = TipLabel();
    EXPECT_NE(std::wstring::npos, text.find(L")" + month + L"月" + day + L"日(")) << "the tip names the cell's day";
    EXPECT_NE(std::wstring::npos, text.find(L"农历"));
    // Both windows let the mouse through and are layered as designed.
    HWND tip = Tip(), tipText = TipText();
    for (HWND window : {tip, tipText}) {
        const LONG style = GetWindowLongW(window, GWL_EXSTYLE);
        EXPECT_TRUE(style & WS_EX_LAYERED);
        EXPECT_TRUE(style & WS_EX_TRANSPARENT);
    }
    BYTE alpha = 0;
    COLORREF key = 0;
    DWORD flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(tip, nullptr, &alpha, &flags));
    EXPECT_EQ(215, alpha);
    ASSERT_TRUE(GetLayeredWindowAttributes(tipText, &key, nullptr, &flags));
    EXPECT_EQ(static_cast<COLORREF>(0xC0FFFF), key);
    RECT back = {}, front = {};
    GetWindowRect(tip, &back);
    GetWindowRect(tipText, &front);
    EXPECT_TRUE(EqualRect(&back, &front)) << "the text window lies exactly on the background";
    // A click on the tip reaches what lies beneath it.
    const POINT middle = {(back.left + back.right) / 2, (back.top + back.bottom) / 2};
    HWND hit = WindowFromPoint(middle);
    EXPECT_NE(tip, hit);
    EXPECT_NE(tipText, hit);
    EndCalendar();
}

TEST_F(OverlayTipTest, MovingWithinTheCellRestartsTheCountAndTheSameCellShowsNoSecondTip) {
    WriteSettings(true);
    ASSERT_TRUE(StartCalendar());
    ASSERT_FALSE(ShownMonth().empty()) << "no month drawn";
    const int first = DayCell(8), second = DayCell(first + 2);
    ASSERT_GE(second, 0);
    const POINT a = CellPoint(first);
    Driver::MoveMouseTo(a);
    Sleep(300);
    Driver::MoveMouseTo({a.x + 3, a.y + 1});
    const long shownAfter = WaitForTip(3000);
    EXPECT_GE(shownAfter, 450) << "the count started again with the move";
    // Away and straight back onto the same cell: no second tip.
    LeaveCalendar();
    Driver::MoveMouseTo(a);
    EXPECT_EQ(-1, WaitForTip(1500)) << "the same cell showed its tip again";
    // Another cell shows its tip, and then the first one may show again.
    Driver::MoveMouseTo(CellPoint(second));
    EXPECT_GT(WaitForTip(3000), 0) << "another cell";
    LeaveCalendar();
    Driver::MoveMouseTo(a);
    EXPECT_GT(WaitForTip(3000), 0) << "the first cell after another was visited";
    EndCalendar();
}

TEST_F(OverlayTipTest, TheTipHidesAfterAboutTenSeconds) {
    WriteSettings(true);
    ASSERT_TRUE(StartCalendar());
    ASSERT_FALSE(ShownMonth().empty()) << "no month drawn";
    Driver::MoveMouseTo(CellPoint(DayCell(10)));
    ASSERT_GT(WaitForTip(3000), 0);
    const long goneAfter = WaitForTipGone(15000);
    EXPECT_GE(goneAfter, 8500);
    EXPECT_LE(goneAfter, 11500);
    EndCalendar();
}

TEST_F(OverlayTipTest, AtTheRightEdgeTheTipIsLeftOfTheCursorAndAtTheTopBelowIt) {
    WriteSettings(true);
    ASSERT_TRUE(StartCalendar());
    ASSERT_FALSE(ShownMonth().empty()) << "no month drawn";
    RECT work;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    // Dragged onto the top right corner of the work area (the pull takes it the last pixels).
    RECT window = {};
    GetWindowRect(main, &window);
    DragBy(PanelPoint(0.5, 0.5), work.right - window.right + 10, work.top - window.top - 10, 10);
    GetWindowRect(main, &window);
    ASSERT_EQ(work.right, window.right);
    ASSERT_EQ(work.top, window.top);
    Sleep(kSettleMs);
    const POINT cursor = CellPoint(6);  // the first row's rightmost cell
    Driver::MoveMouseTo(cursor);
    if (WaitForTip(3000) < 0) {
        // Cell 6 of this month may be empty; the last cell of the second row then.
        Driver::MoveMouseTo(CellPoint(13));
        ASSERT_GT(WaitForTip(3000), 0);
    }
    POINT at;
    GetCursorPos(&at);
    RECT tip = {};
    GetWindowRect(Tip(), &tip);
    EXPECT_LE(tip.right, at.x) << "left of the cursor";
    EXPECT_GE(tip.top, at.y) << "below the cursor";
    EXPECT_LE(tip.right, work.right);
    EndCalendar();
}

TEST_F(OverlayTipTest, TwoHundredTipsLeaveTheGdiObjectsFlat) {
    WriteSettings(true);
    ASSERT_TRUE(StartCalendar());
    ASSERT_FALSE(ShownMonth().empty()) << "no month drawn";
    const POINT cells[2] = {CellPoint(DayCell(9)), CellPoint(DayCell(12))};
    long before = -1;
    int shown = 0;
    for (int round = 0; round < 205; ++round) {
        Driver::MoveMouseTo(cells[round % 2]);
        WaitForTipGone(1000);  // the other cell's tip goes first
        if (WaitForTip(2000) > 0) ++shown;
        if (round == 4) before = Driver::GdiObjectCount(program.Process());
    }
    RestCursorAt(kAway, kSettleMs);
    const long after = Driver::GdiObjectCount(program.Process());
    EXPECT_EQ(205, shown);
    ASSERT_GT(before, 0);
    EXPECT_LE(after, before + 2) << "GDI objects after 200 tips: " << before << " -> " << after;
    std::cout << "GDI objects after 5 tips " << before << ", after 205 " << after << std::endl;
    EndCalendar();
}
