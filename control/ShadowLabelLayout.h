// Where the shadow label puts its text: a pure function of the alignment and the two widths,
// kept free of Windows so that it is tested natively.
#pragma once
#include <cstdint>

namespace Umbrix {

struct LabelPlacement {
    int32_t textLeft = 0;    // twips from the control's left edge
    int32_t textTop = 0;
    int32_t shadowLeft = 0;  // the shadow copy, offset right and down
    int32_t shadowTop = 0;
};

// The text's left edge for an alignment (any 32-bit value; 0 left, 2 centre, every other
// value right), the control's inner width and the text's width, all in twips.
int32_t TextLeftFor(int32_t alignment, int32_t controlWidth, int32_t textWidth);

// The text at the top, its left edge from TextLeftFor, the shadow 20 twips right and down.
LabelPlacement PlaceLabels(int32_t alignment, int32_t controlWidth, int32_t textWidth);

// Rounds to the nearest integer with a half going to the even neighbour (2.5 -> 2, 1.5 -> 2).
int32_t RoundHalfToEven(double value);

}  // namespace Umbrix
