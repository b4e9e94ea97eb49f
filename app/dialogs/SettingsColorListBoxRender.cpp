// The colour list: per item a swatch of its colour outlined in black and its name; the colour
// is edited with the system's colour picker, which keeps the dialog's 16 custom colours.
#include "SettingsListRenders.h"

#include <commdlg.h>

#include "FontColors.h"
#include "LateSystemApis.h"
#include "OwnerDrawnList.h"
#include "Rounding.h"

namespace Dialogs {
namespace {

// The state of the one colour list. Item data holds colours with red and blue swapped against
// GDI's order, so each value passes through SwapRedBlue on its way to or from a brush or the
// picker. The four system colours are read once at set-up.
struct ColorListState {
    bool setUp = false;
    HWND list = nullptr;
    COLORREF custom[kCustomColorCount] = {};  // GDI order, as the picker takes them
    COLORREF window = 0, highlight = 0, windowText = 0, highlightText = 0;
    Forms::FrameSubclass frame;
    Forms::ItemDrawCache cache;
} g_colors;

// Works in coordinates relative to the item, with its top left at 0,0, and not in those of the
// list.
void DrawColorItem(const DRAWITEMSTRUCT& item) {
    HDC dc = g_colors.cache.Begin(item);
    if (!dc) return;
    const int width = item.rcItem.right - item.rcItem.left, height = item.rcItem.bottom - item.rcItem.top;
    RECT all = {0, 0, width, height};
    COLORREF text;
    // The highlight follows ODS_FOCUS, not ODS_SELECTED: an item that is selected without the
    // focus is drawn in the normal colours.
    if (item.itemState & ODS_FOCUS) {
        Forms::FillHighlight(dc, g_colors.highlight, all, 0);
        DrawFocusRect(dc, &all);
        text = g_colors.highlightText;
    } else {
        HBRUSH brush = CreateSolidBrush(g_colors.window);
        FillRect(dc, &all, brush);
        DeleteObject(brush);
        text = g_colors.windowText;
    }
    // One and a half item heights: a height of 16 puts the swatch's right edge at 24 and the name
    // at 26.
    const int swatchRight = Velmora::RoundHalfEven(1.5 * height);
    // An empty list can still ask for drawing, with item -1; it gets the background and focus
    // frame but no swatch or name.
    if (item.itemID != static_cast<UINT>(-1)) {
        const uint32_t color = static_cast<uint32_t>(item.itemData);
        HBRUSH brush = CreateSolidBrush(Velmora::SwapRedBlue(color));
        HGDIOBJ oldBrush = SelectObject(dc, brush), oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
        Rectangle(dc, 1, 1, swatchRight, height - 1);
        // The old brush must be back in the context before the swatch's brush can be deleted.
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
        DeleteObject(brush);
        const LRESULT length = SendMessageW(g_colors.list, LB_GETTEXTLEN, item.itemID, 0);
        if (length > 0) {
            // LB_GETTEXT also writes a terminating null, so the buffer has one element more than
            // the name, cut off again below.
            std::wstring name(static_cast<size_t>(length) + 1, L'\0');
            SendMessageW(g_colors.list, LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(&name[0]));
            name.resize(static_cast<size_t>(length));
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, text);
            TextOutW(dc, swatchRight + 2, 1, name.c_str(), static_cast<int>(name.size()));
        }
    }
    g_colors.cache.End(item);
}

// An owner-drawn list sends WM_DRAWITEM to its parent, which is why the frame is subclassed and
// not the list. Everything that is not for this list goes on to the previous procedure.
LRESULT CALLBACK ColorFrameProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DRAWITEM) {
        const DRAWITEMSTRUCT& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item.CtlType == ODT_LISTBOX && item.hwndItem == g_colors.list) {
            DrawColorItem(item);
            return TRUE;
        }
    }
    return g_colors.frame.CallPrevious(frame, message, wParam, lParam);
}

int ItemCount() {
    const LRESULT count = SendMessageW(g_colors.list, LB_GETCOUNT, 0, 0);
    return count == LB_ERR ? 0 : static_cast<int>(count);
}

}  // namespace

// Expects a list already filled with one item per colour, in the same order; differing counts are
// refused before anything changes. While set up, a further call returns 0 and ignores its
// arguments, so new colours need a release first.
Status InitColorListRender(HWND list, const std::vector<uint32_t>& colors, const uint32_t (&custom)[kCustomColorCount],
                           HWND frame) {
    if (g_colors.setUp) return 0;
    const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    if (count == LB_ERR || static_cast<size_t>(count) != colors.size()) return kSettingsFailure;
    // Stored before the attach, because ColorFrameProc compares against it from its first message
    // on.
    g_colors.list = list;
    const DWORD error = g_colors.frame.Attach(frame, ColorFrameProc);
    if (error != 0) {
        g_colors.list = nullptr;
        return error;
    }
    g_colors.window = GetSysColor(COLOR_WINDOW);
    g_colors.highlight = GetSysColor(COLOR_HIGHLIGHT);
    g_colors.windowText = GetSysColor(COLOR_WINDOWTEXT);
    g_colors.highlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);
    for (size_t i = 0; i < colors.size(); ++i) SendMessageW(list, LB_SETITEMDATA, i, colors[i]);
    for (int i = 0; i < kCustomColorCount; ++i) g_colors.custom[i] = Velmora::SwapRedBlue(custom[i]);
    g_colors.setUp = true;
    // Items painted before the frame was subclassed are drawn again, now with their colours.
    InvalidateRect(list, nullptr, TRUE);
    return 0;
}

// The frame is detached first, so no draw request can reach the cache once it is released. The
// custom colours are zeroed too, so a caller that wants them must call GetCustomColors before
// this.
void ReleaseColorListRender() {
    if (!g_colors.setUp) return;
    g_colors.frame.Detach();
    g_colors.cache.Release();
    g_colors.list = nullptr;
    for (COLORREF& color : g_colors.custom) color = 0;
    g_colors.window = g_colors.highlight = g_colors.windowText = g_colors.highlightText = 0;
    g_colors.setUp = false;
}

bool IsColorListRenderSetUp() { return g_colors.setUp; }

Status EditColorItem(int index) {
    if (!g_colors.setUp || index < 0 || index >= ItemCount()) return kSettingsFailure;
    const uint32_t color = static_cast<uint32_t>(SendMessageW(g_colors.list, LB_GETITEMDATA, index, 0));
    CHOOSECOLORW picker = {};
    picker.lStructSize = sizeof picker;
    picker.hwndOwner = g_colors.frame.Frame();
    picker.hInstance = reinterpret_cast<HWND>(GetModuleHandleW(nullptr));
    picker.rgbResult = Velmora::SwapRedBlue(color);
    // The picker updates this array in place, which carries its custom colours to the next edit
    // and to GetCustomColors.
    picker.lpCustColors = g_colors.custom;
    picker.Flags = CC_RGBINIT | CC_FULLOPEN;
    // Cancelling is no failure: the item keeps its colour and the status is 0.
    if (!LateApis::ChooseColorW(&picker)) return 0;
    SendMessageW(g_colors.list, LB_SETITEMDATA, index, Velmora::SwapRedBlue(picker.rgbResult));
    // LB_SETITEMDATA does not repaint the item; taking the selection away and setting it again
    // does.
    SendMessageW(g_colors.list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    SendMessageW(g_colors.list, LB_SETCURSEL, index, 0);
    SetFocus(g_colors.list);
    return 0;
}

// Positions count from 1 here, while EditColorItem takes an index from 0: position 1 reads item 0.
Status GetColorItem(int position, uint32_t& color) {
    if (!g_colors.setUp || position < 1 || position > ItemCount()) return kSettingsFailure;
    color = static_cast<uint32_t>(SendMessageW(g_colors.list, LB_GETITEMDATA, position - 1, 0));
    return 0;
}

Status GetCustomColors(uint32_t (&custom)[kCustomColorCount]) {
    if (!g_colors.setUp) return kSettingsFailure;
    for (int i = 0; i < kCustomColorCount; ++i) custom[i] = Velmora::SwapRedBlue(g_colors.custom[i]);
    return 0;
}

}  // namespace Dialogs
