// The page list: icons only (the item texts serve the caption), the item with the focus on a
// rounded highlight of the system's highlight colour, every other on the button face.
#include "GDIPlusImageLoader.h"
#include "OwnerDrawnList.h"
#include "Rounding.h"
#include "SettingsListRenders.h"

namespace Dialogs {
namespace {

const int kIconSize = 24;
const int kIconTop = 4;

struct PageListState {
    bool setUp = false;
    HWND list = nullptr;
    int radius = 0;
    COLORREF highlight = 0, face = 0;
    Forms::FrameSubclass frame;
    Forms::ItemDrawCache cache;
} g_pages;

void DrawPageItem(const DRAWITEMSTRUCT& item) {
    HDC dc = g_pages.cache.Begin(item);
    if (!dc) return;
    const int width = item.rcItem.right - item.rcItem.left, height = item.rcItem.bottom - item.rcItem.top;
    if (item.itemState & ODS_FOCUS) {
        const RECT inner = {1, 1, width - 1, height - 1};
        Forms::FillHighlight(dc, g_pages.highlight, inner, g_pages.radius);
    } else {
        RECT all = {0, 0, width, height};
        HBRUSH brush = CreateSolidBrush(g_pages.face);
        FillRect(dc, &all, brush);
        DeleteObject(brush);
    }
    if (item.itemID != static_cast<UINT>(-1)) {
        const LRESULT image = SendMessageW(g_pages.list, LB_GETITEMDATA, item.itemID, 0);
        // Drawn only onto the cached context, which the image cache is told of before it goes.
        if (image != LB_ERR) {
            ImageCache::DrawCachedImage(static_cast<int32_t>(image), dc, static_cast<float>(Velmora::RoundHalfEven(abs(width - kIconSize) / 2.0)),
                                        static_cast<float>(kIconTop));
        }
    }
    g_pages.cache.End(item);
}

LRESULT CALLBACK PageFrameProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_MEASUREITEM:
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = kPageRowHeight;
        return TRUE;
    case WM_DRAWITEM: {
        const DRAWITEMSTRUCT& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item.CtlType == ODT_LISTBOX && item.hwndItem == g_pages.list) {
            DrawPageItem(item);
            return TRUE;
        }
        break;
    }
    }
    return g_pages.frame.CallPrevious(frame, message, wParam, lParam);
}

}  // namespace

Status InitPageListRender(HWND list, const std::vector<int32_t>& images, HWND frame, int radius) {
    if (g_pages.setUp) return 0;
    const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    if (count == LB_ERR || static_cast<size_t>(count) != images.size()) return kSettingsFailure;
    g_pages.list = list;
    g_pages.radius = radius;
    const DWORD error = g_pages.frame.Attach(frame, PageFrameProc);
    if (error != 0) {
        g_pages.list = nullptr;
        return error;
    }
    g_pages.highlight = GetSysColor(COLOR_HIGHLIGHT);
    g_pages.face = GetSysColor(COLOR_BTNFACE);
    // The list measured its rows before its frame answered: the row height is set directly.
    SendMessageW(list, LB_SETITEMHEIGHT, 0, kPageRowHeight);
    for (size_t i = 0; i < images.size(); ++i) SendMessageW(list, LB_SETITEMDATA, i, images[i]);
    g_pages.setUp = true;
    InvalidateRect(list, nullptr, TRUE);
    return 0;
}

void ReleasePageListRender() {
    if (!g_pages.setUp) return;
    g_pages.frame.Detach();
    g_pages.cache.Release(ImageCache::ForgetDeviceContext);
    g_pages.list = nullptr;
    g_pages.radius = 0;
    g_pages.highlight = g_pages.face = 0;
    g_pages.setUp = false;
}

bool IsPageListRenderSetUp() { return g_pages.setUp; }

}  // namespace Dialogs
