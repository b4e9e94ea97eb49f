/*
 * Keeps one engine state that the public calls and the owner's window procedure share. InitPopMenu
 * comes first, then CreatePopMenu and AddPopMenuItem; ShowPopMenu opens the menu, and Windows then
 * has the owner measure and draw the items, which PopMenuOwnerProc looks up by id. A choice comes
 * back as WM_COMMAND and leaves through the handler as the item's action code. Captions and states
 * are read from the table at each drawing, so the setters change the table alone and not the
 * Windows menu. EndPopMenu releases everything, after which InitPopMenu can bind a new owner.
 */
#include "CustPopMenuModule.h"

#include <cmath>
#include <string>

#include "GDIPlusImageLoader.h"
#include "PopMenuCanvas.h"

namespace Velmora {
namespace {

// Pixel offsets from the canvas's corner, not from the menu's.
const int kImageLeft = 5;
const int kImageTop = 2;
const int kCaptionLeft = 30;

// previousProc is set only while initialised is true. The menu may be null in that time, before
// CreatePopMenu or after DestroyPopMenu, so the item calls test both through Ready.
struct Engine {
    bool initialised = false;
    HWND owner = nullptr;
    WNDPROC previousProc = nullptr;
    int32_t cornerRadius = 0;
    PopMenuCommandHandler handler = nullptr;
    HMENU menu = nullptr;
    PopMenuTable items;
    // The system colours, read again at the first item drawn after each opening.
    bool coloursRead = false;
    COLORREF menuColour = 0, highlightColour = 0, textColour = 0, highlightTextColour = 0;
    PopMenuCanvas canvas;
    // The caption's top is worked out once, from the canvas's font, and serves all items and later
    // openings until EndPopMenu.
    bool textTopKnown = false;
    int32_t textTop = 0;
};

Engine g_engine;

void ReadSystemColours() {
    g_engine.menuColour = GetSysColor(COLOR_MENU);
    g_engine.highlightColour = GetSysColor(COLOR_HIGHLIGHT);
    g_engine.textColour = GetSysColor(COLOR_WINDOWTEXT);
    g_engine.highlightTextColour = GetSysColor(COLOR_HIGHLIGHTTEXT);
    g_engine.coloursRead = true;
}

int32_t TextTop(HDC canvas) {
    if (!g_engine.textTopKnown) {
        TEXTMETRICW metrics;
        const bool read = GetTextMetricsW(canvas, &metrics) != 0;
        g_engine.textTop = PopMenuTextTop(read, read ? metrics.tmHeight : 0, read ? metrics.tmExternalLeading : 0);
        g_engine.textTopKnown = true;
    }
    return g_engine.textTop;
}

// The background: the highlight as a rounded (or square) rectangle for the selected item, else
// the menu colour. Every brush and pen made here is selected out and deleted here.
void DrawItemBackground(HDC canvas, int width, int height, bool selected) {
    if (!selected) {
        HBRUSH brush = CreateSolidBrush(g_engine.menuColour);
        RECT all = {0, 0, width, height};
        FillRect(canvas, &all, brush);
        DeleteObject(brush);
        return;
    }
    HBRUSH brush = CreateSolidBrush(g_engine.highlightColour);
    // The shape functions draw their outline with the selected pen; in the highlight's own colour
    // it does not show as a frame.
    HPEN pen = CreatePen(PS_SOLID, 1, g_engine.highlightColour);
    HGDIOBJ oldBrush = SelectObject(canvas, brush);
    HGDIOBJ oldPen = SelectObject(canvas, pen);
    if (g_engine.cornerRadius > 0) {
        RoundRect(canvas, 0, 0, width, height, g_engine.cornerRadius, g_engine.cornerRadius);
    } else {
        Rectangle(canvas, 0, 0, width, height);
    }
    // GDI does not delete a pen or brush properly while a context holds it, so the old ones go
    // back first.
    SelectObject(canvas, oldPen);
    SelectObject(canvas, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}

// The caption goes out in the ANSI code page, as the rest of the program's texts.
void DrawCaption(HDC canvas, const std::wstring& caption, bool selected) {
    // The first call only asks for the size. The length is passed explicitly, so no terminating
    // null is counted: with code page 936 the two characters of 锁定 give 4 bytes. An empty caption
    // gives 0 and skips the second call.
    int bytes = WideCharToMultiByte(CP_ACP, 0, caption.c_str(), static_cast<int>(caption.size()), nullptr, 0,
                                    nullptr, nullptr);
    std::string ansi(static_cast<size_t>(bytes > 0 ? bytes : 0), '\0');
    if (bytes > 0) {
        WideCharToMultiByte(CP_ACP, 0, caption.c_str(), static_cast<int>(caption.size()), &ansi[0], bytes, nullptr,
                            nullptr);
    }
    // Without this the text would paint its own background box over the highlight.
    SetBkMode(canvas, TRANSPARENT);
    SetTextColor(canvas, selected ? g_engine.highlightTextColour : g_engine.textColour);
    TextOutA(canvas, kCaptionLeft, TextTop(canvas), ansi.c_str(), static_cast<int>(ansi.size()));
}

// Composes the item on the canvas and copies it to the menu in one operation.
void DrawItem(const DRAWITEMSTRUCT& draw, const PopMenuItem& item) {
    if (!g_engine.coloursRead) ReadSystemColours();
    const RECT& r = draw.rcItem;
    // An item at left 0, top 22, right 100, bottom 44 is composed as 100 x 22 at the canvas's
    // corner; only the two copies use the item's place in the menu.
    const int width = std::abs(r.right - r.left);
    const int height = std::abs(r.bottom - r.top);
    HDC canvas = g_engine.canvas.Get(draw.hDC, width, height);
    if (!canvas) return;
    // RoundRect leaves the pixels outside its corners alone. Copying the menu's pixels first lets
    // those show there, not the remains of the item last drawn on the shared canvas.
    BitBlt(canvas, 0, 0, width, height, draw.hDC, r.left, r.top, SRCCOPY);
    const bool selected = (draw.itemState & ODS_SELECTED) != 0;
    DrawItemBackground(canvas, width, height, selected);
    const int32_t image = item.CurrentImage();
    if (image != 0) ImageCache::DrawCachedImage(image, canvas, kImageLeft, kImageTop);
    DrawCaption(canvas, item.caption, selected);
    BitBlt(draw.hDC, r.left, r.top, width, height, canvas, 0, 0, SRCCOPY);
}

// A message for another control type, or with an id the table does not know, falls through to the
// previous procedure, so the owner's other messages still reach their own code.
LRESULT CALLBACK PopMenuOwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_MEASUREITEM: {
        MEASUREITEMSTRUCT* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        if (measure->CtlType != ODT_MENU) break;
        const PopMenuItem* item = g_engine.items.FindById(static_cast<int32_t>(measure->itemID));
        if (!item) break;
        measure->itemWidth = static_cast<UINT>(item->width);
        measure->itemHeight = static_cast<UINT>(item->height);
        return 0;
    }
    case WM_DRAWITEM: {
        const DRAWITEMSTRUCT* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (draw->CtlType != ODT_MENU) break;
        const PopMenuItem* item = g_engine.items.FindById(static_cast<int32_t>(draw->itemID));
        if (!item) break;
        DrawItem(*draw, *item);
        return 0;
    }
    case WM_COMMAND: {
        // The whole wParam is looked up, not just its low word. A menu choice has a high word of
        // 0, so the value is the id itself; an accelerator has 1 there, so its id 5 would arrive
        // as 65541.
        const PopMenuItem* item = g_engine.items.FindById(static_cast<int32_t>(wParam));
        if (!item) break;
        if (g_engine.handler) g_engine.handler(item->action);
        return 0;
    }
    default:
        break;
    }
    return CallWindowProcW(g_engine.previousProc, window, message, wParam, lParam);
}

bool Ready() { return g_engine.initialised && g_engine.menu; }

}  // namespace

uint32_t InitPopMenu(HWND owner, int32_t cornerRadius, PopMenuCommandHandler handler) {
    // The arguments of a second call are ignored; to change the owner, radius or handler, call
    // EndPopMenu first.
    if (g_engine.initialised) return 0;
    g_engine.owner = owner;
    g_engine.cornerRadius = cornerRadius;
    g_engine.handler = handler;
    g_engine.items.Reset();
    // SetWindowLongPtrW reports failure as 0 and leaves the reason in the last error. Clearing it
    // beforehand keeps an older error from being taken for this one; a 0 without an error becomes
    // kPopMenuRefused, so the caller never gets 0 for a failed subclass.
    SetLastError(0);
    LONG_PTR previous = SetWindowLongPtrW(owner, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PopMenuOwnerProc));
    if (!previous) {
        DWORD error = GetLastError();
        g_engine.owner = nullptr;
        return error ? error : kPopMenuRefused;
    }
    g_engine.previousProc = reinterpret_cast<WNDPROC>(previous);
    g_engine.initialised = true;
    return 0;
}

void EndPopMenu() {
    if (!g_engine.initialised) return;
    DestroyPopMenu();
    // The owner may be destroyed before the engine ends, and then there is no procedure to
    // restore. Otherwise previousProc replaces whatever procedure is current, so a subclass added
    // later must be removed before this call.
    if (IsWindow(g_engine.owner)) {
        SetWindowLongPtrW(g_engine.owner, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_engine.previousProc));
    }
    g_engine.canvas.Free();
    g_engine.coloursRead = false;
    g_engine.textTopKnown = false;
    g_engine.cornerRadius = 0;
    g_engine.owner = nullptr;
    g_engine.previousProc = nullptr;
    g_engine.handler = nullptr;
    g_engine.initialised = false;
}

bool IsPopMenuInitialised() { return g_engine.initialised; }

uint32_t CreatePopMenu() {
    if (!g_engine.initialised) return kPopMenuRefused;
    // The existing menu keeps its items, and further ones go behind them.
    if (g_engine.menu) return 0;
    g_engine.items.Clear();
    g_engine.menu = CreatePopupMenu();
    return g_engine.menu ? 0 : GetLastError();
}

// The table is cleared together with the menu, so positions handed out by AddPopMenuItem must not
// be used afterwards.
void DestroyPopMenu() {
    if (!g_engine.menu) return;
    DestroyMenu(g_engine.menu);
    g_engine.menu = nullptr;
    g_engine.items.Clear();
}

uint32_t AddPopMenuItem(const std::wstring& caption, int32_t action, int32_t width, int32_t image,
                        int32_t alternateImage, bool state, int32_t& index) {
    index = 0;
    if (!Ready()) return kPopMenuRefused;
    // Add writes to a local, so `index` stays 0 unless both the table and the Windows menu took
    // the item.
    int32_t position = 0;
    if (g_engine.items.Add(caption, action, width, image, alternateImage, state, position) != 0) return kPopMenuRefused;
    // The table entry comes first because it supplies the id for the Windows item. Only type and
    // id are passed on: the caption stays in the table, where DrawItem reads it.
    const PopMenuItem& item = *g_engine.items.At(position);
    MENUITEMINFOW info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_ID;
    info.fType = item.IsSeparator() ? MFT_SEPARATOR : MFT_OWNERDRAW;
    info.wID = static_cast<UINT>(item.id);
    // Positions count from 0, so the item count is the place behind the last item: with three
    // items the new one goes to 3. If the insertion fails, the entry is dropped again to keep
    // table and menu in step.
    if (!InsertMenuItemW(g_engine.menu, static_cast<UINT>(GetMenuItemCount(g_engine.menu)), TRUE, &info)) {
        DWORD error = GetLastError();
        g_engine.items.DropLast();
        return error ? error : kPopMenuRefused;
    }
    index = position;
    return 0;
}

uint32_t ShowPopMenu() {
    if (!Ready()) return kPopMenuRefused;
    POINT cursor;
    if (!GetCursorPos(&cursor)) return kPopMenuRefused;
    g_engine.coloursRead = false;
    // A menu whose owner is not in the foreground does not close when the user clicks elsewhere.
    SetForegroundWindow(g_engine.owner);
    SetLastError(0);
    // TPM_RETURNCMD is not given, so the result says only whether the menu was tracked; the chosen
    // item reaches PopMenuOwnerProc as WM_COMMAND.
    BOOL tracked = TrackPopupMenu(g_engine.menu, TPM_LEFTBUTTON, cursor.x, cursor.y, 0, g_engine.owner, nullptr);
    // Read before PostMessageW, which may change the last error.
    DWORD error = tracked ? 0 : GetLastError();
    // Without a message to the owner after the menu closed, the next opening of a menu from a
    // notification icon can close again at once.
    PostMessageW(g_engine.owner, WM_NULL, 0, 0);
    return error;
}

uint32_t SetPopMenuItemCaption(int32_t index, const std::wstring& caption) {
    PopMenuItem* item = Ready() ? g_engine.items.At(index) : nullptr;
    if (!item) return kPopMenuRefused;
    // The item's width stays as it was given to AddPopMenuItem, so a longer caption does not widen
    // the item.
    item->caption = caption;
    return 0;
}

uint32_t SetPopMenuItemState(int32_t index, bool state) {
    PopMenuItem* item = Ready() ? g_engine.items.At(index) : nullptr;
    if (!item) return kPopMenuRefused;
    item->state = state;
    return 0;
}

uint32_t PopMenuItemState(int32_t index, bool& state) {
    // A refused call also leaves false here, so only the status tells it from a state that is off.
    state = false;
    PopMenuItem* item = Ready() ? g_engine.items.At(index) : nullptr;
    if (!item) return kPopMenuRefused;
    state = item->state;
    return 0;
}

HMENU PopMenuHandle() { return g_engine.menu; }
SIZE PopMenuCanvasSize() { return g_engine.canvas.Size(); }

}  // namespace Velmora
