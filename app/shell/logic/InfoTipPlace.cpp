#include "InfoTipPlace.h"

namespace Velmora {

// The work area's right and bottom edges are the limits. (Comparing its width and height with
// screen positions would let a tip run under a taskbar on the left or the top.)
TipPosition PlaceTipBesideCursor(double x, double y, double width, double height, const TwipsRect* workArea) {
    if (!workArea) return {x + kTipCursorGap, y - height - kTipCursorGap};
    TipPosition place;
    if (workArea->right >= x + width + kTipCursorGap) place.left = x + kTipCursorGap;
    else if (x - workArea->left > width) place.left = x - width - kTipCursorGap;
    else place.left = x;
    if (workArea->top <= y - height - kTipCursorGap) place.top = y - height - kTipCursorGap;
    else if (workArea->bottom > y + height + kTipCursorGap) place.top = y + kTipCursorGap;
    else place.top = y;
    return place;
}

}  // namespace Velmora
