// What the month panel shows, drawn into any device context: the key colour over the whole
// panel, the today marker, then every visible label through its IViewObject::Draw. The labels'
// own windows stay hidden; this is the only place they are drawn.
#pragma once
#include <windows.h>

#include <vector>

#include "OleControlSite.h"

namespace Velmora {

struct PanelLabel {
    int id;
    OleHost::COleControlSite* site;
    RECT rect;  // pixels in the panel
    bool visible;
};

struct TodayMarker {
    bool visible;
    RECT rect;       // pixels in the panel
    COLORREF fill;
    bool square;     // flat style; rounded otherwise
};

void RenderMainPanel(HDC dc, int width, int height, COLORREF key, const TodayMarker& marker,
                     const std::vector<PanelLabel>& labels);

}  // namespace Velmora
