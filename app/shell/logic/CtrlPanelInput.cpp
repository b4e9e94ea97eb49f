/*
 * Turns mouse positions, buttons and keys into panel commands without touching a window or keeping
 * state. EdgeZoneAt classifies a point first, and its zone then feeds the press, release and
 * double-click functions, so one gesture must use the zone of its own point. Two small tables hold
 * the steps for zones and arrow keys, and anything they do not list ends as None.
 */
#include "CtrlPanelInput.h"

namespace Velmora {
namespace {

// The share of a side that its edge band takes.
const float kEdgeShare = 0.08f;
// Must stay 1 minus kEdgeShare, so that opposite bands are equally deep.
const float kFarShare = 0.92f;

struct ZoneSteps {
    EdgeZone zone;
    PanelCommand left;   // the way the zone's arrow points
    PanelCommand right;  // the other way
};

const ZoneSteps kZoneSteps[] = {
    {EdgeZone::Left, PanelCommand::PrevMonth, PanelCommand::NextMonth},
    {EdgeZone::Right, PanelCommand::NextMonth, PanelCommand::PrevMonth},
    {EdgeZone::Bottom, PanelCommand::PrevYear, PanelCommand::NextYear},
    {EdgeZone::Top, PanelCommand::NextYear, PanelCommand::PrevYear},
};

struct KeyStep {
    int virtualKey;
    PanelCommand command;
};

const KeyStep kKeySteps[] = {
    {kVirtualKeyLeft, PanelCommand::PrevMonth},
    {kVirtualKeyRight, PanelCommand::NextMonth},
    {kVirtualKeyUp, PanelCommand::NextYear},
    {kVirtualKeyDown, PanelCommand::PrevYear},
};

// The product rounded to single precision, as the design measures the bands: the 32-bit build
// would otherwise keep x87's extra bits, and 0.08 x 3375 would lie just below 270.
float SinglePrecision(float share, float side) {
    // The volatile store forces the product into a real 32-bit float. EdgeZoneAt compares with <=,
    // so on a 3375 twip side a point at exactly 270 still falls in the near band.
    volatile float product = share * side;
    return product;
}

}  // namespace

EdgeZone EdgeZoneAt(float x, float y, float width, float height, bool edgeArrowEnabled) {
    if (!edgeArrowEnabled) return EdgeZone::None;
    const float nearX = SinglePrecision(kEdgeShare, width), farX = SinglePrecision(kFarShare, width);
    const float nearY = SinglePrecision(kEdgeShare, height), farY = SinglePrecision(kFarShare, height);
    // Strict here while the bands include their edge, so a corner point fails both tests. In a
    // 1000 x 1000 overlay, (80, 80) is in neither middle range and gives None, while (81, 80)
    // gives Top.
    const bool betweenX = nearX < x && x < farX;
    const bool betweenY = nearY < y && y < farY;
    if (y <= nearY && betweenX) return EdgeZone::Top;
    if (y >= farY && betweenX) return EdgeZone::Bottom;
    if (x <= nearX && betweenY) return EdgeZone::Left;
    if (x >= farX && betweenY) return EdgeZone::Right;
    return EdgeZone::None;
}

bool PressStartsDrag(EdgeZone zone, MouseButton button, bool locked) {
    return zone == EdgeZone::None && !locked && button == MouseButton::Left;
}

PanelCommand ReleaseCommand(EdgeZone zone, MouseButton button) {
    if (zone == EdgeZone::None) {
        if (button == MouseButton::Left) return PanelCommand::EndDrag;
        if (button == MouseButton::Right) return PanelCommand::PopupMenu;
        return PanelCommand::None;
    }
    for (const ZoneSteps& steps : kZoneSteps) {
        // A middle button matches its zone but neither test below, so it runs out of the loop to
        // None.
        if (steps.zone != zone) continue;
        if (button == MouseButton::Left) return steps.left;
        if (button == MouseButton::Right) return steps.right;
    }
    return PanelCommand::None;
}

PanelCommand DoubleClickCommand(EdgeZone zone, bool ctrlHeld) {
    if (zone != EdgeZone::None) return PanelCommand::None;
    return ctrlHeld ? PanelCommand::ResetWidth : PanelCommand::ShowToday;
}

PanelCommand KeyDownCommand(int virtualKey, bool shift, bool ctrl, bool alt) {
    if (shift || ctrl || alt) return PanelCommand::None;
    for (const KeyStep& step : kKeySteps)
        if (step.virtualKey == virtualKey) return step.command;
    return PanelCommand::None;
}

}  // namespace Velmora
