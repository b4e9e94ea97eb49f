/*
 * Stores each control's place as fractions of the form's inner size and multiplies them by a new
 * inner size to place it again. Widths are stepped or clamped in 64 bits, and heights and font
 * sizes follow from ratios. No state is kept here, so the caller holds the stored geometry between
 * calls.
 */
#include "MainScale.h"

#include <cmath>

#include "Rounding.h"

namespace Velmora {

CtrlScaleInfo StoreControlGeometry(const TwipsRect& design, double innerWidth, double innerHeight,
                                   double fontPoints) {
    CtrlScaleInfo info;
    // The default result, not scalable and with font size -1, is returned instead of dividing by
    // zero.
    if (innerWidth <= 0 || innerHeight <= 0) return info;
    info.scalable = true;
    info.top = design.top / innerHeight;
    info.left = design.left / innerWidth;
    info.bottom = (design.top + design.height) / innerHeight;
    info.right = (design.left + design.width) / innerWidth;
    info.fontSize = fontPoints < 0 ? -1 : RoundHalfEven(fontPoints);
    return info;
}

TwipsRect ScaledControlRect(const CtrlScaleInfo& info, double innerWidth, double innerHeight,
                            double (*reportedTop)(double), double (*reportedLeft)(double)) {
    TwipsRect rect;
    rect.top = reportedTop(innerHeight * info.top);
    rect.left = reportedLeft(innerWidth * info.left);
    // The reported top is subtracted, not the exact product, so pixel rounding goes into the
    // height: a bottom at 500 with a reported top of 105 gives 395.
    rect.height = innerHeight * info.bottom - rect.top;
    rect.width = innerWidth * info.right - rect.left;
    return rect;
}

int32_t HeightForWidth(int32_t width, double aspectRatio) { return RoundHalfEven(width * aspectRatio); }

int32_t NextDisplayWidth(int32_t width, bool enlarge, const WidthLimits& limits) {
    // 64-bit sums: a width near the top of its range must not wrap around.
    int64_t current = width;
    // A width already beyond the limit is also brought back to it.
    if (enlarge) return current + kWidthStep >= limits.maximum ? limits.maximum : static_cast<int32_t>(current + kWidthStep);
    return current - kWidthStep <= limits.minimum ? limits.minimum : static_cast<int32_t>(current - kWidthStep);
}

int32_t ClampSavedWidth(uint32_t saved, int32_t minimum, int32_t screenWidth) {
    // Widened unsigned, 4294967295 stays large and ends at the screen width; as a 32-bit -1 it
    // would end at the minimum.
    int64_t width = saved;
    // On a screen narrower than the minimum, the minimum wins.
    if (screenWidth < minimum) screenWidth = minimum;
    if (width < minimum) return minimum;
    if (width > screenWidth) return screenWidth;
    return static_cast<int32_t>(width);
}

double FontFactor(double newHeight, double referenceHeight) {
    // Written as negated comparisons so that NaN also gives 1.
    if (!(newHeight > 0) || !(referenceHeight > 0)) return 1.0;
    return newHeight / referenceHeight;
}

int32_t ScaledFontSize(int32_t storedSize, double factor) {
    // Stored as a double first: the 32-bit build's x87 registers would otherwise carry extra
    // bits, and 10 × 0.85 would round down there and up everywhere else.
    volatile double product = storedSize * factor;
    double scaled = std::floor(product + 0.5);
    if (!(scaled >= 1)) return 1;  // also a NaN factor
    return static_cast<int32_t>(scaled);
}

}  // namespace Velmora
