/*
 * Reads a picture file into plain ARGB pixels through GDI+ functions looked up at run time, and
 * does the colour arithmetic for comparing them with pixels from the screen. The first read loads
 * and starts GDI+, and later reads share that one function table. Blending and comparing work on
 * one 8-bit channel at a time.
 */
#include "PngReference.h"

#include <gdiplus.h>

#include <cstdlib>

namespace Driver {
namespace {

struct Gdip {
    Gdiplus::GpStatus(WINAPI* startup)(ULONG_PTR*, const Gdiplus::GdiplusStartupInput*, Gdiplus::GdiplusStartupOutput*);
    Gdiplus::GpStatus(WINAPI* load)(const WCHAR*, Gdiplus::GpBitmap**);
    Gdiplus::GpStatus(WINAPI* width)(Gdiplus::GpImage*, UINT*);
    Gdiplus::GpStatus(WINAPI* height)(Gdiplus::GpImage*, UINT*);
    Gdiplus::GpStatus(WINAPI* pixel)(Gdiplus::GpBitmap*, INT, INT, Gdiplus::ARGB*);
    Gdiplus::GpStatus(WINAPI* dispose)(Gdiplus::GpImage*);
};

template <typename F>
bool Find(HMODULE library, const char* name, F& f) {
    f = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(library, name)));
    return f != nullptr;
}

// Started once for the test process and left running.
Gdip* Started() {
    static Gdip gdip;
    // The initialiser runs only on the first call, so a failed load or start is remembered too and
    // every later call returns null.
    static bool ready = [] {
        HMODULE library = LoadLibraryW(L"gdiplus.dll");
        if (!library || !Find(library, "GdiplusStartup", gdip.startup) ||
            !Find(library, "GdipCreateBitmapFromFile", gdip.load) || !Find(library, "GdipGetImageWidth", gdip.width) ||
            !Find(library, "GdipGetImageHeight", gdip.height) || !Find(library, "GdipBitmapGetPixel", gdip.pixel) ||
            !Find(library, "GdipDisposeImage", gdip.dispose))
            return false;
        Gdiplus::GdiplusStartupInput input;
        ULONG_PTR token = 0;
        return gdip.startup(&token, &input, nullptr) == Gdiplus::Ok;
    }();
    return ready ? &gdip : nullptr;
}

}  // namespace

bool ReadPng(const std::wstring& path, ArgbImage& image) {
    Gdip* gdip = Started();
    Gdiplus::GpBitmap* bitmap = nullptr;
    // `image` is still untouched when this returns false.
    if (!gdip || gdip->load(path.c_str(), &bitmap) != Gdiplus::Ok) return false;
    UINT width = 0, height = 0;
    gdip->width(bitmap, &width);
    gdip->height(bitmap, &height);
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.argb.assign(static_cast<size_t>(width) * height, 0);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            Gdiplus::ARGB value = 0;
            gdip->pixel(bitmap, x, y, &value);
            image.argb[static_cast<size_t>(y) * width + x] = value;
        }
    }
    gdip->dispose(bitmap);
    return true;
}

uint32_t BlendOver(uint32_t argb, uint32_t background) {
    const uint32_t alpha = argb >> 24;
    uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const uint32_t source = (argb >> shift) & 0xFF, under = (background >> shift) & 0xFF;
        // Adding 127 rounds to nearest: source 201 at alpha 128 over 100 is 38428 / 255, giving
        // 151 rather than 150. A channel never exceeds 255, so nothing carries into the next one.
        result |= ((source * alpha + under * (255 - alpha) + 127) / 255) << shift;
    }
    return result;
}

int ChannelDistance(uint32_t a, uint32_t b) {
    int largest = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        // Both channels become int before the subtraction, as an unsigned difference would wrap
        // below zero.
        int d = std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
        if (d > largest) largest = d;
    }
    return largest;
}

uint32_t RgbOfColorref(COLORREF colour) {
    // Red sits in the lowest byte of a COLORREF, so 0x00332211 becomes 0x00112233.
    return (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
}

}  // namespace Driver
