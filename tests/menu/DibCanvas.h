// A 32-bit memory device context of a given size, filled with one colour, whose pixels the test
// reads back: what the cache draws on, and what the menu gives an item to draw on.
#pragma once
#include <windows.h>

#include <cstdint>

#include "GDIPlusImageLoader.h"

namespace MenuTest {

class DibCanvas {
public:
    DibCanvas(int width, int height, COLORREF fill) : m_width(width) {
        BITMAPINFO info = {};
        info.bmiHeader = {sizeof info.bmiHeader, width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        m_dc = CreateCompatibleDC(nullptr);
        m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_bits), nullptr, 0);
        m_oldBitmap = SelectObject(m_dc, m_bitmap);
        m_oldFont = SelectObject(m_dc, GetStockObject(DEFAULT_GUI_FONT));
        RECT all = {0, 0, width, height};
        HBRUSH brush = CreateSolidBrush(fill);
        FillRect(m_dc, &all, brush);
        DeleteObject(brush);
    }
    ~DibCanvas() {
        ImageCache::ForgetDeviceContext(m_dc);
        SelectObject(m_dc, m_oldFont);
        SelectObject(m_dc, m_oldBitmap);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    DibCanvas(const DibCanvas&) = delete;
    DibCanvas& operator=(const DibCanvas&) = delete;

    HDC Dc() const { return m_dc; }
    // 0x00RRGGBB
    uint32_t At(int x, int y) const {
        GdiFlush();
        return m_bits[y * m_width + x] & 0xFFFFFF;
    }

private:
    int m_width;
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_oldBitmap, m_oldFont;
    uint32_t* m_bits = nullptr;
};

}  // namespace MenuTest
