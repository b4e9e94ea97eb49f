// Form and control geometry lives in twips (1/1440 inch) and is converted with the screen's
// twips per pixel, x and y separately (they differ on screens whose DPI differs by axis).
#pragma once
#include <windows.h>

namespace Forms {

// 1440 divided by the screen's pixels per inch, read once per run.
double TwipsPerPixelX();
double TwipsPerPixelY();

// Rounded to the nearest pixel or twip, halves to even.
int TwipsToPixelsX(double twips);
int TwipsToPixelsY(double twips);
int PixelsToTwipsX(double pixels);
int PixelsToTwipsY(double pixels);

// A rectangle given as left, top, width and height in twips, in pixels.
RECT TwipsRectToPixels(int left, int top, int width, int height);

}  // namespace Forms
