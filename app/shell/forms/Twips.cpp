/*
 * Converts lengths and rectangles between twips and pixels, using densities measured from the
 * screen on first use and kept from then on.
 */
#include "Twips.h"

#include "Rounding.h"

namespace Forms {
namespace {

// The defaults are 1440 / 96 = 15 twips per pixel; an axis keeps its default when the screen
// context or its DPI is unavailable.
struct ScreenDensity {
    double twipsPerPixelX = 15;
    double twipsPerPixelY = 15;
    ScreenDensity() {
        HDC screen = GetDC(nullptr);
        if (!screen) return;
        int dpiX = GetDeviceCaps(screen, LOGPIXELSX), dpiY = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        if (dpiX > 0) twipsPerPixelX = 1440.0 / dpiX;
        if (dpiY > 0) twipsPerPixelY = 1440.0 / dpiY;
    }
};

const ScreenDensity& Density() {
    static const ScreenDensity density;
    return density;
}

}  // namespace

double TwipsPerPixelX() { return Density().twipsPerPixelX; }
double TwipsPerPixelY() { return Density().twipsPerPixelY; }

int TwipsToPixelsX(double twips) { return Velmora::RoundHalfEven(twips / TwipsPerPixelX()); }
int TwipsToPixelsY(double twips) { return Velmora::RoundHalfEven(twips / TwipsPerPixelY()); }
int PixelsToTwipsX(double pixels) { return Velmora::RoundHalfEven(pixels * TwipsPerPixelX()); }
int PixelsToTwipsY(double pixels) { return Velmora::RoundHalfEven(pixels * TwipsPerPixelY()); }

// Width and height are rounded on their own, so equal sizes stay equal wherever they stand. At 15
// twips per pixel, left 20 and width 20 give 1 and 1, so right is 2, although 40 twips alone would
// round to 3.
RECT TwipsRectToPixels(int left, int top, int width, int height) {
    RECT rect;
    rect.left = TwipsToPixelsX(left);
    rect.top = TwipsToPixelsY(top);
    rect.right = rect.left + TwipsToPixelsX(width);
    rect.bottom = rect.top + TwipsToPixelsY(height);
    return rect;
}

}  // namespace Forms
