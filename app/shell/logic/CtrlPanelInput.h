// What the input overlay makes of the mouse and the keys: the four edge zones, the steps of a
// click in them, the arrow keys, the double-click and when a press starts a drag. Geometry in
// twips inside the overlay.
#pragma once
#include <cstdint>

namespace Velmora {

// The overlay's edge zones; the corner squares belong to none.
enum class EdgeZone : uint8_t { None = 0, Left = 1, Right = 2, Bottom = 3, Top = 4 };

// The zone under (x, y) of an overlay `width` x `height` twips. Each edge is a band of 8 % of
// the side it lies on; tested top, bottom, left, right, in single precision as the design
// measures them. No zone at all while the edge arrows are off.
EdgeZone EdgeZoneAt(float x, float y, float width, float height, bool edgeArrowEnabled);

enum class MouseButton { Left, Right, Middle };

// What one input asks of the month view or the overlay.
enum class PanelCommand {
    None,
    PrevMonth,
    NextMonth,
    PrevYear,
    NextYear,
    ShowToday,   // today's month
    ResetWidth,  // the default width
    EndDrag,
    PopupMenu,
};

// A press that starts a drag: the left button, outside every zone, and never while locked.
bool PressStartsDrag(EdgeZone zone, MouseButton button, bool locked);
// A release: in a zone the left and right buttons step opposite ways (left steps the way the
// arrow points); outside, the left ends a drag and the right opens the menu.
PanelCommand ReleaseCommand(EdgeZone zone, MouseButton button);
// A double-click of the left button: nothing in a zone (its clicks stepped already); else the
// default width with Ctrl held, today's month without.
PanelCommand DoubleClickCommand(EdgeZone zone, bool ctrlHeld);

// Virtual-key codes the overlay reads (the system's numbers).
const int kVirtualKeyControl = 0x11;
const int kVirtualKeyLeft = 0x25;
const int kVirtualKeyUp = 0x26;
const int kVirtualKeyRight = 0x27;
const int kVirtualKeyDown = 0x28;

// A key press: the arrows step month and year, and only without Shift, Ctrl or Alt.
PanelCommand KeyDownCommand(int virtualKey, bool shift, bool ctrl, bool alt);

}  // namespace Velmora
