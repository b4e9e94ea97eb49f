/*
 * Adjusts a proposed position edge by edge, each test working on the result of the one before, and
 * leaves the size unchanged. The present rectangle only selects how far the pull reaches.
 */
#include "WorkAreaSnap.h"

namespace Velmora {
namespace {

const int kPull = 50;          // pixels, a window still inside
const int kPullOnceOut = 20;   // pixels, a window already past the edge

bool WithinPull(int overshoot, bool alreadyPast) {
    // An overshoot of 30 is pulled back while the present edge is inside, but left alone once it
    // is past.
    return overshoot > 0 && overshoot <= (alreadyPast ? kPullOnceOut : kPull);
}

}  // namespace

ProposedPosition SnapToWorkAreaEdges(const ProposedPosition& proposed, const PixelRect& present,
                                     const PixelRect& workArea) {
    ProposedPosition snapped = proposed;
    if (WithinPull(snapped.x + snapped.cx - workArea.right, present.right > workArea.right))
        snapped.x = workArea.right - snapped.cx;
    // With a work area from 0 to 1000, a window 1020 wide proposed at -10 is first moved to -20,
    // then here to 0.
    if (WithinPull(workArea.left - snapped.x, present.left < workArea.left)) snapped.x = workArea.left;
    if (WithinPull(snapped.y + snapped.cy - workArea.bottom, present.bottom > workArea.bottom))
        snapped.y = workArea.bottom - snapped.cy;
    if (WithinPull(workArea.top - snapped.y, present.top < workArea.top)) snapped.y = workArea.top;
    return snapped;
}

}  // namespace Velmora
