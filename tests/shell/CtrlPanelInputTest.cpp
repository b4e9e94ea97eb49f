// The input overlay's zones, clicks, keys and double-click.
#include <gtest/gtest.h>

#include "CtrlPanelInput.h"

using namespace Velmora;

// The design's overlay, 4695 x 3375 twips: the edge bands are 375.6 wide at the sides and 270
// high at the top and bottom.
TEST(CtrlPanelZones, DesignSizeBandsAndCorners) {
    // Both bands are 8 percent of their side, so the right one begins at 4695 - 375.6 = 4319.4 and
    // the bottom one at 3375 - 270 = 3105. A band includes its inner limit, but along its length
    // it lies strictly between the two neighbouring bands: (375.6, 1500) is Left, while (375.6,
    // 100) is None.
    const float w = 4695, h = 3375;
    struct Case {
        float x, y;
        EdgeZone zone;
    } cases[] = {
        {2000, 0, EdgeZone::Top},        {2000, 270, EdgeZone::Top},      {2000, 271, EdgeZone::None},
        {376, 100, EdgeZone::Top},       {375.6f, 100, EdgeZone::None},   {4319, 100, EdgeZone::Top},
        {4319.4f, 100, EdgeZone::None},  {2000, 3105, EdgeZone::Bottom},  {2000, 3104, EdgeZone::None},
        {2000, 3375, EdgeZone::Bottom},  {0, 1500, EdgeZone::Left},       {375.6f, 1500, EdgeZone::Left},
        {376, 1500, EdgeZone::None},     {100, 270, EdgeZone::None},      {100, 271, EdgeZone::Left},
        {100, 3104, EdgeZone::Left},     {100, 3105, EdgeZone::None},     {4319.4f, 1500, EdgeZone::Right},
        {4695, 1500, EdgeZone::Right},   {4319, 1500, EdgeZone::None},
        // the four corner squares and the design's (100, 100) click belong to no zone
        {100, 100, EdgeZone::None},      {0, 0, EdgeZone::None},          {4695, 0, EdgeZone::None},
        {0, 3375, EdgeZone::None},       {4695, 3375, EdgeZone::None},    {2347, 1687, EdgeZone::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.zone, EdgeZoneAt(c.x, c.y, w, h, true)) << c.x << "," << c.y;
        // With the last argument false, the same points must all fall outside the zones, so a
        // click there is treated like one in the middle.
        EXPECT_EQ(EdgeZone::None, EdgeZoneAt(c.x, c.y, w, h, false)) << "edge arrows off: " << c.x << "," << c.y;
    }
}

TEST(CtrlPanelZones, ReleasesStepTheWayOfTheZoneAndItsInverse) {
    struct Case {
        EdgeZone zone;
        MouseButton button;
        PanelCommand command;
    } cases[] = {
        {EdgeZone::Left, MouseButton::Left, PanelCommand::PrevMonth},
        {EdgeZone::Left, MouseButton::Right, PanelCommand::NextMonth},
        {EdgeZone::Right, MouseButton::Left, PanelCommand::NextMonth},
        {EdgeZone::Right, MouseButton::Right, PanelCommand::PrevMonth},
        {EdgeZone::Bottom, MouseButton::Left, PanelCommand::PrevYear},
        {EdgeZone::Bottom, MouseButton::Right, PanelCommand::NextYear},
        {EdgeZone::Top, MouseButton::Left, PanelCommand::NextYear},
        {EdgeZone::Top, MouseButton::Right, PanelCommand::PrevYear},
        {EdgeZone::Top, MouseButton::Middle, PanelCommand::None},
        {EdgeZone::Left, MouseButton::Middle, PanelCommand::None},
        {EdgeZone::None, MouseButton::Left, PanelCommand::EndDrag},
        {EdgeZone::None, MouseButton::Right, PanelCommand::PopupMenu},
        {EdgeZone::None, MouseButton::Middle, PanelCommand::None},
    };
    // The right button undoes the left one's step in the same zone. Outside the zones, a left
    // release ends the drag that a left press may have begun. The casts are needed because a
    // scoped enum has no stream output.
    for (const Case& c : cases)
        EXPECT_EQ(c.command, ReleaseCommand(c.zone, c.button))
            << "zone " << int(c.zone) << " button " << int(c.button);
}

TEST(CtrlPanelZones, OnlyALeftPressOutsideTheZonesAndUnlockedDrags) {
    // The last argument is the lock: the same press starts a drag when it is false and none when
    // it is true.
    EXPECT_TRUE(PressStartsDrag(EdgeZone::None, MouseButton::Left, false));
    EXPECT_FALSE(PressStartsDrag(EdgeZone::None, MouseButton::Left, true));
    EXPECT_FALSE(PressStartsDrag(EdgeZone::None, MouseButton::Right, false));
    EXPECT_FALSE(PressStartsDrag(EdgeZone::None, MouseButton::Middle, false));
    // A left press in a zone must not drag even when unlocked, since its release steps the month
    // or year.
    for (EdgeZone zone : {EdgeZone::Left, EdgeZone::Right, EdgeZone::Bottom, EdgeZone::Top})
        EXPECT_FALSE(PressStartsDrag(zone, MouseButton::Left, false));
}

TEST(CtrlPanelKeys, ArrowsStepOnlyWithoutModifiers) {
    struct Case {
        // The command expected with no modifier held; with one held, the expectation is None for
        // each key.
        int key;
        PanelCommand plain;
    } cases[] = {
        {kVirtualKeyLeft, PanelCommand::PrevMonth}, {kVirtualKeyRight, PanelCommand::NextMonth},
        {kVirtualKeyUp, PanelCommand::NextYear},    {kVirtualKeyDown, PanelCommand::PrevYear},
        {kVirtualKeyControl, PanelCommand::None},   {0x41, PanelCommand::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.plain, KeyDownCommand(c.key, false, false, false)) << c.key;
        // The masks 1 to 7 cover every combination with at least one modifier, one bit for each
        // flag. Mask 5, for example, sets the first and third flags and leaves the second clear.
        for (int mask = 1; mask < 8; ++mask)
            EXPECT_EQ(PanelCommand::None, KeyDownCommand(c.key, mask & 1, mask & 2, mask & 4))
                << c.key << " with modifiers " << mask;
    }
}

TEST(CtrlPanelKeys, DoubleClickShowsTodayOrResetsTheWidthOutsideTheZones) {
    // The second argument chooses between the two actions: false shows today, true resets the
    // width.
    EXPECT_EQ(PanelCommand::ShowToday, DoubleClickCommand(EdgeZone::None, false));
    EXPECT_EQ(PanelCommand::ResetWidth, DoubleClickCommand(EdgeZone::None, true));
    // Clicks in the zones step the calendar, so a double-click there must add no command of its
    // own, whatever the second argument is.
    for (EdgeZone zone : {EdgeZone::Left, EdgeZone::Right, EdgeZone::Bottom, EdgeZone::Top}) {
        EXPECT_EQ(PanelCommand::None, DoubleClickCommand(zone, false));
        EXPECT_EQ(PanelCommand::None, DoubleClickCommand(zone, true));
    }
}
