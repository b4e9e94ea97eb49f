// Where the info tip goes beside the cursor so that it stays inside the desktop's work area
// (twips, screen coordinates).
#pragma once

namespace Velmora {

struct TwipsRect {
    double left, top, right, bottom;
};

struct TipPosition {
    double left, top;
};

// Gap between the cursor and the tip.
const double kTipCursorGap = 60;

// Right of the cursor when the tip fits before the work area's right edge, else left of it when
// there is room, else at the cursor; above the cursor when it fits below the work area's top,
// else below it when that fits, else at the cursor. Without a work area: right of and above.
TipPosition PlaceTipBesideCursor(double x, double y, double width, double height, const TwipsRect* workArea);

}  // namespace Velmora
