#include "ShadowLabelLayout.h"

#include <cmath>

namespace Umbrix {

namespace {
const int32_t kAlignLeft = 0;
const int32_t kAlignCenter = 2;
const int32_t kShadowOffset = 20;
}  // namespace

int32_t RoundHalfToEven(double value) {
    double floor = std::floor(value);
    double fraction = value - floor;
    if (fraction > 0.5) return static_cast<int32_t>(floor + 1);
    if (fraction < 0.5) return static_cast<int32_t>(floor);
    return std::fmod(floor, 2.0) == 0 ? static_cast<int32_t>(floor) : static_cast<int32_t>(floor + 1);
}

int32_t TextLeftFor(int32_t alignment, int32_t controlWidth, int32_t textWidth) {
    // A text that does not fit starts at the left edge whatever the alignment.
    if (alignment == kAlignLeft || textWidth >= controlWidth) return 0;
    double room = static_cast<double>(controlWidth) - textWidth;
    if (alignment == kAlignCenter) return RoundHalfToEven(room / 2);
    // Right, and every value outside the enumeration alike.
    return RoundHalfToEven(room);
}

LabelPlacement PlaceLabels(int32_t alignment, int32_t controlWidth, int32_t textWidth) {
    LabelPlacement placement;
    placement.textLeft = TextLeftFor(alignment, controlWidth, textWidth);
    placement.textTop = 0;
    placement.shadowLeft = placement.textLeft + kShadowOffset;
    placement.shadowTop = placement.textTop + kShadowOffset;
    return placement;
}

}  // namespace Umbrix
