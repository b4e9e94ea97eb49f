// The month window's proportional scaling, without windows: the stored proportions of each
// control, the height that follows a width, the width steps and limits, the font factor.
// All lengths are twips.
#pragma once
#include <cstdint>

namespace Velmora {

// One control's place as fractions of the form's inner size, and its design font size.
struct CtrlScaleInfo {
    bool scalable = false;
    double top = 0, left = 0, bottom = 0, right = 0;
    int32_t fontSize = -1;  // whole points (half to even), or -1: the control has no font size
};

struct TwipsRect {
    double left, top, width, height;
};

// A control's design rectangle as fractions of the form's inner size; fontPoints < 0: no font.
CtrlScaleInfo StoreControlGeometry(const TwipsRect& design, double innerWidth, double innerHeight,
                                   double fontPoints);

// Where a control goes in a form of the given inner size. `reportedTop` and `reportedLeft`
// turn the new top and left into what the control reports once placed (whole pixels), so that
// its bottom and right edges land on their fractions.
TwipsRect ScaledControlRect(const CtrlScaleInfo& info, double innerWidth, double innerHeight,
                            double (*reportedTop)(double), double (*reportedLeft)(double));

// The width times the aspect ratio, half to even.
int32_t HeightForWidth(int32_t width, double aspectRatio);

struct WidthLimits {
    int32_t minimum;  // a tenth of the design width
    int32_t maximum;  // half the screen width
};
const int32_t kWidthStep = 90;

// One 90-twip step wider or narrower; a step that would reach a limit lands on it.
int32_t NextDisplayWidth(int32_t width, bool enlarge, const WidthLimits& limits);

// A saved width as the window takes it: within [minimum, screen width], else the nearer limit.
// A width saved on a larger screen, or a hand-edited 0 or 4294967295, never breaks the window.
int32_t ClampSavedWidth(uint32_t saved, int32_t minimum, int32_t screenWidth);

// The factor of the fonts: the reference control's new height over its design height; 1 when
// either is not positive (no division by zero, no negative sizes).
double FontFactor(double newHeight, double referenceHeight);
// A stored font size scaled: the whole part of (size × factor + 0.5), never below 1 pt.
int32_t ScaledFontSize(int32_t storedSize, double factor);

}  // namespace Velmora
