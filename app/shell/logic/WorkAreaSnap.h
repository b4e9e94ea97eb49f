// The pull of the main window onto the edges of the work area while it is dragged (pixels).
#pragma once

namespace Velmora {

struct PixelRect {
    int left, top, right, bottom;
};

// A proposed window position and size, as a WINDOWPOS carries them.
struct ProposedPosition {
    int x, y, cx, cy;
};

// A window whose proposed edge ends past a work-area edge by at most 50 pixels is put onto
// that edge; once its present edge is already past, the pull reaches only 20 pixels, so that a
// window dragged well over the edge stays where it is put. Right before left and bottom before
// top, so that a window wider than the pull leaves sits on the left (top) edge.
ProposedPosition SnapToWorkAreaEdges(const ProposedPosition& proposed, const PixelRect& present,
                                     const PixelRect& workArea);

}  // namespace Velmora
