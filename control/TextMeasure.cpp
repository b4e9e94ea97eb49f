/*
 * Converts between twips and pixels and measures text, using two objects created at first use: the
 * screen's resolution, which stays as first read, and one memory device context behind a lock.
 * MeasureText creates the context when there is none and ReleaseMeasuringDc deletes it, both under
 * that lock, so a deletion cannot fall into a running measurement.
 */
#include "TextMeasure.h"

namespace Umbrix {
namespace {

const long kTwipsPerInch = 1440;

struct ScreenResolution {
    int x = 96, y = 96;
    ScreenResolution() {
        HDC screen = GetDC(nullptr);
        // Without a screen context 96 stays in force, as it does for a resolution of zero, so the
        // conversions to twips get no zero divisor.
        if (!screen) return;
        int dpiX = GetDeviceCaps(screen, LOGPIXELSX), dpiY = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        if (dpiX > 0) x = dpiX;
        if (dpiY > 0) y = dpiY;
    }
};

const ScreenResolution& Resolution() {
    static const ScreenResolution resolution;
    return resolution;
}

// Controls of several apartments may measure at once: one of them at a time uses the context.
struct MeasuringContext {
    CRITICAL_SECTION lock;
    HDC dc = nullptr;
    MeasuringContext() { InitializeCriticalSection(&lock); }
};

MeasuringContext& Context() {
    static MeasuringContext context;
    return context;
}

}  // namespace

int ScreenDpiX() { return Resolution().x; }
int ScreenDpiY() { return Resolution().y; }

// MulDiv rounds to the nearest: 20 twips are 1.33 pixels at 96 dpi and give 1, but 1.67 at 120 dpi
// and give 2.
long PixelsFromTwipsX(long twips) { return MulDiv(twips, ScreenDpiX(), kTwipsPerInch); }
long PixelsFromTwipsY(long twips) { return MulDiv(twips, ScreenDpiY(), kTwipsPerInch); }
long TwipsFromPixelsX(long pixels) { return MulDiv(pixels, kTwipsPerInch, ScreenDpiX()); }
long TwipsFromPixelsY(long pixels) { return MulDiv(pixels, kTwipsPerInch, ScreenDpiY()); }

SIZE MeasureText(HFONT font, const std::wstring& text) {
    SIZE extent = {0, 0};
    MeasuringContext& context = Context();
    EnterCriticalSection(&context.lock);
    // A memory context compatible with the screen measures as the screen draws.
    if (!context.dc) context.dc = CreateCompatibleDC(nullptr);
    if (context.dc) {
        HGDIOBJ old = SelectObject(context.dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
        if (!text.empty()) GetTextExtentPoint32W(context.dc, text.c_str(), static_cast<int>(text.size()), &extent);
        TEXTMETRICW metrics = {};
        GetTextMetricsW(context.dc, &metrics);
        // The font's line height replaces the measured one, so an empty text still has a height.
        extent.cy = metrics.tmHeight;
        SelectObject(context.dc, old);
    }
    LeaveCriticalSection(&context.lock);
    return extent;
}

void ReleaseMeasuringDc() {
    MeasuringContext& context = Context();
    EnterCriticalSection(&context.lock);
    if (context.dc) DeleteDC(context.dc);
    context.dc = nullptr;
    LeaveCriticalSection(&context.lock);
}

}  // namespace Umbrix
