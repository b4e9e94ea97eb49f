// What an icon should look like on the screen: its PNG file decoded independently of the
// program (GDI+ looked up by the test itself) and blended over a background colour.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Driver {

struct ArgbImage {
    int width = 0, height = 0;
    std::vector<uint32_t> argb;  // rows top-down, 0xAARRGGBB
    uint32_t At(int x, int y) const { return argb[static_cast<size_t>(y) * width + x]; }
};

// Decodes a PNG file; false when it cannot be read.
bool ReadPng(const std::wstring& path, ArgbImage& image);
// An ARGB pixel over an opaque 0x00RRGGBB background, as 0x00RRGGBB.
uint32_t BlendOver(uint32_t argb, uint32_t background);
// The largest difference of one colour channel between two 0x00RRGGBB pixels.
int ChannelDistance(uint32_t a, uint32_t b);
// GDI's COLORREF (0x00BBGGRR) as 0x00RRGGBB.
uint32_t RgbOfColorref(COLORREF colour);

}  // namespace Driver
