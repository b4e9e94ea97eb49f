// What measuring and placing the labels' texts needs from the screen, fetched once: its
// resolution, and one memory device context that every label of the library measures on.
// Fetching the screen's context costs about 40 µs under Wine, and a month of labels measured
// thousands of times a second.
#pragma once
#include <windows.h>

#include <string>

namespace Umbrix {

// The screen's pixels per inch, read on first use and kept for the life of the library.
int ScreenDpiX();
int ScreenDpiY();

long PixelsFromTwipsX(long twips);
long PixelsFromTwipsY(long twips);
long TwipsFromPixelsX(long pixels);
long TwipsFromPixelsY(long pixels);

// The text's width and the font's line height in pixels, measured on the shared memory context
// (one thread at a time; the font is selected back out before it returns).
SIZE MeasureText(HFONT font, const std::wstring& text);

// Deletes the shared context when the library is unloaded.
void ReleaseMeasuringDc();

}  // namespace Umbrix
