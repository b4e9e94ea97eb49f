/*
 * Paints the month panel from back to front into the device context it is given: background, today
 * marker, labels. The order matters, because the background fill would wipe out whatever was drawn
 * before it and the marker would cover its day number. No state is kept here, so the same code
 * serves a buffer, the screen or a capture.
 */
#include "MainPanelRender.h"

#include <algorithm>

namespace Velmora {
namespace {

// The rounded marker's corners, in pixels of its shorter side.
const int kCornerDivisor = 4;

// The DC's own brush colour: no brush to make and delete per fill.
void Fill(HDC dc, const RECT& rect, COLORREF colour) {
    SetDCBrushColor(dc, colour);
    FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void DrawMarker(HDC dc, const TodayMarker& marker) {
    if (!marker.visible) return;
    if (marker.square) {
        Fill(dc, marker.rect, marker.fill);
        return;
    }
    // A marker of 40 × 24 pixels has a shorter side of 24, which gives corner ellipses 6 pixels
    // wide and high.
    int side = std::min(marker.rect.right - marker.rect.left, marker.rect.bottom - marker.rect.top);
    int corner = side / kCornerDivisor;
    SetDCBrushColor(dc, marker.fill);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(DC_BRUSH));
    // Without the null pen RoundRect would also draw an outline with whatever pen the context
    // holds.
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    RoundRect(dc, marker.rect.left, marker.rect.top, marker.rect.right, marker.rect.bottom, corner, corner);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
}

}  // namespace

void RenderMainPanel(HDC dc, int width, int height, COLORREF key, const TodayMarker& marker,
                     const std::vector<PanelLabel>& labels) {
    const RECT whole = {0, 0, width, height};
    Fill(dc, whole, key);
    DrawMarker(dc, marker);
    for (const PanelLabel& label : labels)
        if (label.visible && label.site) label.site->Draw(dc, label.rect);
}

}  // namespace Velmora
