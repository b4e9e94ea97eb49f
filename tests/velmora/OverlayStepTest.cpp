// Month and year steps through the overlay: the edge zones, the arrow keys and the wheel all
// show the same month, and the inverse step brings back exactly the first picture.
#include <gtest/gtest.h>

#include <functional>

#include "OverlayFixture.h"
#include "frmMainIds.h"

using namespace VelmoraTest;

namespace {

// Somewhere far from the calendar: the cursor leaves the overlay, so no tip shows in a capture.
const POINT kAway = {5, 5};

}  // namespace

class OverlayStepTest : public OverlayTest {
protected:
    // The panel as it shows once the cursor has gone and the program has drawn.
    Driver::Pixels Capture() {
        RestCursorAt(kAway, kSettleMs);
        Driver::Pixels pixels;
        EXPECT_TRUE(Driver::CaptureScreen(PanelRect(), pixels));
        return pixels;
    }
    void ClickZone(double fx, double fy, bool right) {
        POINT at = PanelPoint(fx, fy);
        RestCursorAt(at, 80);  // the zone is taken from the move
        if (right) Driver::ClickAt(at, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
        else Driver::ClickAt(at);
        Sleep(kSettleMs);
    }
    // The keys and the wheel go to the overlay once a click gave it the focus.
    void FocusOverlay() {
        Driver::ClickAt(PanelPoint(0.5, 0.5));
        Sleep(kSettleMs);
    }
    void Key(WORD key) {
        Driver::SendKeys({key}, true);
        Driver::SendKeys({key}, false);
        Sleep(kSettleMs);
    }
    void Wheel(int delta) {
        RestCursorAt(PanelPoint(0.5, 0.5), 50);
        Driver::TurnWheel(delta);
        Sleep(kSettleMs);
    }
};

TEST_F(OverlayStepTest, ZonesKeysAndTheWheelStepTheSameMonthAndTheInverseRestoresIt) {
    WriteSettings(true);
    ASSERT_TRUE(StartCalendar());
    ASSERT_FALSE(ShownMonth().empty()) << "no month drawn";
    const std::wstring firstMonth = ShownMonth();
    const Driver::Pixels first = Capture();
    FocusOverlay();
    ClickZone(0.97, 0.5, false);  // the reference: the right zone's left click
    const std::wstring nextMonth = ShownMonth();
    ASSERT_NE(firstMonth, nextMonth);
    const Driver::Pixels next = Capture();
    ClickZone(0.97, 0.5, true);
    ASSERT_EQ(firstMonth, ShownMonth());

    struct Case {
        const char* what;
        std::function<void()> step, inverse;
    } cases[] = {
        {"a left-zone right click", [&] { ClickZone(0.03, 0.5, true); }, [&] { ClickZone(0.03, 0.5, false); }},
        {"a right-zone left click", [&] { ClickZone(0.97, 0.5, false); }, [&] { ClickZone(0.97, 0.5, true); }},
        {"the Right key", [&] { FocusOverlay(); Key(VK_RIGHT); }, [&] { FocusOverlay(); Key(VK_LEFT); }},
        {"the wheel turned away", [&] { FocusOverlay(); Wheel(WHEEL_DELTA); }, [&] { Wheel(-WHEEL_DELTA); }},
    };
    for (const Case& c : cases) {
        c.step();
        EXPECT_EQ(nextMonth, ShownMonth()) << c.what;
        Driver::Pixels after = Capture();
        EXPECT_TRUE(after.bgra == next.bgra) << c.what << ": not the month the reference step showed";
        c.inverse();
        EXPECT_EQ(firstMonth, ShownMonth()) << c.what << ", inverse";
        Driver::Pixels back = Capture();
        EXPECT_TRUE(back.bgra == first.bgra) << c.what << ": the inverse did not restore the first picture";
    }
    EndCalendar();
}

TEST_F(OverlayStepTest, TopAndBottomZonesStepYearsCornersAndTheMiddleDoNot) {
    WriteSettings(true);
    ASSERT_TRUE(StartCalendar());
    ASSERT_FALSE(ShownMonth().empty()) << "no month drawn";
    const std::wstring year = Driver::ControlText(main, Velmora::kLblCurYear);
    const std::wstring month = ShownMonth();
    ClickZone(0.5, 0.03, false);
    EXPECT_EQ(std::to_wstring(std::stoi(year) + 1), Driver::ControlText(main, Velmora::kLblCurYear)) << "top zone, left: next year";
    ClickZone(0.5, 0.03, true);
    EXPECT_EQ(month, ShownMonth());
    ClickZone(0.5, 0.97, false);
    EXPECT_EQ(std::to_wstring(std::stoi(year) - 1), Driver::ControlText(main, Velmora::kLblCurYear)) << "bottom zone, left";
    ClickZone(0.5, 0.97, true);
    EXPECT_EQ(month, ShownMonth());
    // The corner squares, and (100, 100) twips, which starts a drag instead.
    for (POINT at : {PanelPoint(0.02, 0.02), PanelPoint(0.98, 0.02), PanelPoint(0.02, 0.98), PanelPoint(0.98, 0.98),
                     PanelTwips(100, 100)}) {
        for (bool right : {false, true}) {
            RestCursorAt(at, 80);
            if (right) Driver::ClickAt(at, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
            else Driver::ClickAt(at);
            Sleep(kSettleMs);
            EXPECT_EQ(month, ShownMonth()) << at.x << "," << at.y << (right ? " right" : " left");
        }
    }
    EndCalendar();
}

TEST_F(OverlayStepTest, ArrowKeysStepOnlyWithoutShiftCtrlOrAlt) {
    WriteSettings(true);
    ASSERT_TRUE(StartCalendar());
    ASSERT_FALSE(ShownMonth().empty()) << "no month drawn";
    const std::wstring month = ShownMonth();
    FocusOverlay();
    for (WORD modifier : {VK_SHIFT, VK_CONTROL, VK_MENU}) {
        for (WORD key : {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN}) {
            Driver::PressCombination({modifier}, key);
            Sleep(100);
            EXPECT_EQ(month, ShownMonth()) << "modifier " << modifier << ", key " << key;
        }
        FocusOverlay();  // Alt may have taken the menu mode
    }
    const std::wstring year = Driver::ControlText(main, Velmora::kLblCurYear);
    Key(VK_UP);
    EXPECT_EQ(std::to_wstring(std::stoi(year) + 1), Driver::ControlText(main, Velmora::kLblCurYear)) << "Up: next year";
    Key(VK_DOWN);
    EXPECT_EQ(month, ShownMonth()) << "Down: back";
    Key(VK_LEFT);
    EXPECT_NE(month, ShownMonth()) << "Left: the month before";
    Key(VK_RIGHT);
    EXPECT_EQ(month, ShownMonth());
    EndCalendar();
}
