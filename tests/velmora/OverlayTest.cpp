// The input overlay as a user meets it: over the month panel, dragging the calendar, the edge
// zones with their cursors, keys, the wheel and the double-click.
#include <gtest/gtest.h>

#include "OverlayFixture.h"
#include "WindowClasses.h"

using namespace VelmoraTest;

TEST_F(OverlayTest, LiesOverTheMonthPanelAsALayeredToolWindow) {
    WriteSettings(true);
    ASSERT_TRUE(StartCalendar());
    const LONG exStyle = GetWindowLongW(overlay, GWL_EXSTYLE);
    EXPECT_TRUE(exStyle & WS_EX_LAYERED);
    EXPECT_TRUE(exStyle & WS_EX_TOOLWINDOW);
    EXPECT_FALSE(exStyle & WS_EX_TRANSPARENT) << "the overlay takes the mouse";
    EXPECT_FALSE(GetWindowLongW(overlay, GWL_STYLE) & (WS_BORDER | WS_CAPTION));
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(overlay, nullptr, &alpha, &flags));
    EXPECT_EQ(5, alpha) << "the release build's alpha";
    EXPECT_EQ(static_cast<DWORD>(LWA_ALPHA), flags);
    EXPECT_TRUE(GetClassLongW(overlay, GCL_STYLE) & CS_DBLCLKS);
    // On plain Xvfb an alpha-layered window draws opaque: the screen shows the overlay's
    // background, the month window's background colour (0x808080 by default).
    Sleep(kSettleMs);  // its first paint
    Driver::Pixels screen;
    ASSERT_TRUE(Driver::CaptureScreenAsIs(OverlayRect(), screen));
    EXPECT_EQ(0x808080u, screen.At(screen.width / 2, screen.height / 2));
    EndCalendar();
}

namespace {

RECT RectOf(HWND window) {
    RECT rect = {};
    GetWindowRect(window, &rect);
    return rect;
}

}  // namespace

TEST_F(OverlayTest, ADragMovesTheCalendarByTheCursorsWayAndTheOverlayFollows) {
    WriteSettings(true);
    ASSERT_TRUE(StartCalendar());
    struct Case {
        const char* what;
        int dx, dy, steps;
    } cases[] = {
        {"a slow drag", -120, 80, 12},
        {"back", 120, -80, 12},
        // One jump of more than the overlay's width: the cursor leaves the overlay at once and
        // the calendar still follows, since the overlay holds the mouse until the button is up.
        {"a fast drag past the overlay's edge", 400, 0, 1},
        {"and back", -400, 0, 1},
    };
    for (const Case& c : cases) {
        const RECT before = RectOf(main);
        DragBy(PanelPoint(0.5, 0.5), c.dx, c.dy, c.steps);
        const RECT after = RectOf(main);
        EXPECT_EQ(before.left + c.dx, after.left) << c.what;
        EXPECT_EQ(before.top + c.dy, after.top) << c.what;
        EXPECT_EQ(before.right - before.left, after.right - after.left) << c.what;
        RECT panel = PanelRect(), over = OverlayRect();
        EXPECT_TRUE(EqualRect(&panel, &over)) << c.what << ": the overlay lies at " << over.left << "," << over.top
                                              << ", the panel at " << panel.left << "," << panel.top;
    }
    EndCalendar();
}

// The overlay is 4695 x 3375 twips at the design width; the bands are 8 % of each side.
TEST_F(OverlayTest, EdgeZonesShowTheirArrowsAndCornersShowNone) {
    WriteSettings(true);
    ASSERT_TRUE(StartCalendar());
    // The system's arrow as the program shows it (cursor handles differ from process to process).
    RestCursorAt(PanelPoint(0.5, 0.5), 150);
    const HCURSOR arrow = ShownCursor();
    struct Case {
        const char* what;
        double fx, fy;
        bool zone;
    } cases[] = {
        {"left zone", 0.03, 0.5, true},   {"right zone", 0.97, 0.5, true},   {"top zone", 0.5, 0.03, true},
        {"bottom zone", 0.5, 0.97, true}, {"top left corner", 0.03, 0.03, false},
        {"bottom right corner", 0.97, 0.97, false},  {"the middle", 0.5, 0.5, false},
    };
    HCURSOR zoneCursors[4] = {};
    int zones = 0;
    for (const Case& c : cases) {
        RestCursorAt(PanelPoint(0.5, 0.5));
        RestCursorAt(PanelPoint(c.fx, c.fy), 150);
        HCURSOR shown = ShownCursor();
        if (c.zone) {
            EXPECT_NE(arrow, shown) << c.what;
            zoneCursors[zones++] = shown;
        } else {
            EXPECT_EQ(arrow, shown) << c.what;
        }
    }
    // Each zone has its own arrow.
    for (int i = 0; i < zones; ++i)
        for (int j = i + 1; j < zones; ++j) EXPECT_NE(zoneCursors[i], zoneCursors[j]) << i << " and " << j;
    EndCalendar();
}

TEST_F(OverlayTest, WithTheEdgeArrowsOffNoZoneStepsOrShowsAnArrow) {
    WriteSettings(false);
    ASSERT_TRUE(StartCalendar());
    RestCursorAt(PanelPoint(0.5, 0.5), 150);
    const HCURSOR arrow = ShownCursor();
    const std::wstring month = ShownMonth();
    for (POINT at : {PanelPoint(0.03, 0.5), PanelPoint(0.97, 0.5), PanelPoint(0.5, 0.03), PanelPoint(0.5, 0.97)}) {
        RestCursorAt(at, 150);
        EXPECT_EQ(arrow, ShownCursor()) << at.x << "," << at.y;
        Driver::ClickAt(at);
        Driver::ClickAt(at, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
        Sleep(kSettleMs);
        EXPECT_EQ(month, ShownMonth()) << at.x << "," << at.y;
    }
    EndCalendar();
}

// Ctrl with the wheel widens by one step; a double-click with Ctrl held is the default width.
TEST_F(OverlayTest, CtrlWheelWidensAndACtrlDoubleClickResetsTheWidth) {
    WriteSettings(true);
    ASSERT_TRUE(StartCalendar());
    const RECT start = RectOf(main);
    const POINT middle = PanelPoint(0.5, 0.5);
    Driver::ClickAt(middle);  // the keyboard focus, and with it the wheel
    Sleep(kSettleMs);
    Driver::SendKeys({VK_CONTROL}, true);
    Driver::TurnWheel(WHEEL_DELTA);
    Driver::SendKeys({VK_CONTROL}, false);
    Sleep(kSettleMs);
    const RECT wider = RectOf(main);
    EXPECT_EQ(start.right - start.left + 6, wider.right - wider.left) << "90 twips wider";
    Sleep(kSettleMs);
    RECT panel = PanelRect(), over = OverlayRect();
    EXPECT_TRUE(EqualRect(&panel, &over)) << "the overlay follows the new width";

    Driver::SendKeys({VK_CONTROL}, true);
    RestCursorAt(PanelPoint(0.5, 0.5));
    Driver::ClickAt(PanelPoint(0.5, 0.5));
    Driver::ClickAt(PanelPoint(0.5, 0.5));
    Driver::SendKeys({VK_CONTROL}, false);
    Sleep(kSettleMs);
    const RECT reset = RectOf(main);
    EXPECT_EQ(267, reset.right - reset.left) << "the default width, 4000 twips";
    EndCalendar();
}
