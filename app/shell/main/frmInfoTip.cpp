/*
 * Shows a short text beside the cursor in two stacked popup windows: a translucent yellow
 * background and, exactly over it, a window of which only text and border are visible.
 * CreateInfoTipForms makes the windows and InitInfoTip turns them into layered, click-through
 * ones; before that and after EndInfoTip the calls to show, place or fill the tip do nothing. A
 * new text or position ends in LayoutInfoTip, which measures the label, sizes the background and
 * lays the text window on it. All handles live in g_tip, which both window procedures read too.
 */
#include "frmInfoTip.h"

#include "InfoTipPlace.h"
#include "Twips.h"
#include "WindowOwner.h"
#include "WindowClasses.h"

namespace Velmora {
namespace {

// The tip's light yellow, also the text window's colour key, so that only the text and the
// border show opaque over the translucent background.
const COLORREF kTipBackColour = 0x00C0FFFF;
// Out of 255, so the background is about 84 percent opaque.
const BYTE kTipAlpha = 215;
// Only the size at creation, 157 by 84 pixels at 96 dpi; the first layout replaces it with the
// size of the text.
const int kDesignWidth = 2355, kDesignHeight = 1260;  // twips
const int kLabelMargin = 100;                          // twips on every side of the text

// The two initial owners are noted by InitInfoTip and put back at the start of each show. The
// brush is shared by both windows and the label, so it must outlive them all.
struct InfoTipState {
    HWND background = nullptr;
    HWND text = nullptr;
    HWND label = nullptr;
    HBRUSH backBrush = nullptr;
    HFONT font = nullptr;
    bool initialised = false;
    HWND owner = nullptr;
    HWND backgroundInitialOwner = nullptr;
    HWND textInitialOwner = nullptr;
};
InfoTipState g_tip;

void FillBack(HWND window, HDC dc) {
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, g_tip.backBrush);
}

// The border shape: the shape's default, a one-pixel black line round the text window's inside.
void DrawTextWindow(HWND window, HDC dc) {
    FillBack(window, dc);
    RECT client;
    GetClientRect(window, &client);
    HGDIOBJ pen = SelectObject(dc, GetStockObject(BLACK_PEN));
    // The hollow brush keeps the filled interior. Rectangle leaves out the right and bottom edge,
    // so in a client area 100 pixels wide the line's last column is 99, still inside.
    HGDIOBJ brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, client.left, client.top, client.right, client.bottom);
    // The old objects go back before the context is returned to its owner.
    SelectObject(dc, brush);
    SelectObject(dc, pen);
}

// A capture from another process gets the label too: it is drawn into the same context at its
// place, as it draws itself on the screen.
void PrintTextWindow(HWND window, HDC dc) {
    DrawTextWindow(window, dc);
    if (!g_tip.label) return;
    RECT label;
    // The label's screen rectangle is turned into the text window's coordinates; the shifted
    // viewport then puts the label's own (0, 0) at that place. The old origin is restored for
    // whoever uses the context next.
    GetWindowRect(g_tip.label, &label);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&label), 2);
    POINT origin;
    SetViewportOrgEx(dc, label.left, label.top, &origin);
    SendMessageW(g_tip.label, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
}

// Runs either drawing function between BeginPaint and EndPaint, which validate the window; without
// them WM_PAINT would keep coming.
LRESULT OnPaint(HWND window, void (*draw)(HWND, HDC)) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    draw(window, dc);
    EndPaint(window, &paint);
    return 0;
}

// Both windows are only looked at: a click never activates them (and goes through anyway).
LRESULT CALLBACK InfoTipProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_MOVE:
        // The text window follows the background wherever it is moved.
        if (g_tip.initialised) LayoutInfoTip();
        return 0;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        return OnPaint(window, FillBack);
    case WM_PRINTCLIENT:
        FillBack(window, reinterpret_cast<HDC>(wParam));
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK InfoTipTextProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        return OnPaint(window, DrawTextWindow);
    case WM_PRINTCLIENT:
        PrintTextWindow(window, reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_CTLCOLORSTATIC: {
        // The label's background is the key: transparent, like the label as designed.
        HDC dc = reinterpret_cast<HDC>(wParam);
        // The brush must have exactly the key colour, as a pixel of any other shade would show. It
        // stays the property of g_tip; the label only paints with it.
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, kTipBackColour);
        return reinterpret_cast<LRESULT>(g_tip.backBrush);
    }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Both windows start hidden and without an owner; ShowInfoTip arranges the ownership later.
HWND CreateTipWindow(HINSTANCE instance, const wchar_t* className) {
    const int width = Forms::TwipsToPixelsX(kDesignWidth), height = Forms::TwipsToPixelsY(kDesignHeight);
    return CreateWindowExW(WS_EX_TOOLWINDOW, className, L"", WS_POPUP, 0, 0, width, height, nullptr, nullptr,
                           instance, nullptr);
}

// The label sizes itself to its text, as an auto-sized label does.
SIZE LabelTextSize() {
    SIZE size = {0, 0};
    int length = GetWindowTextLengthW(g_tip.label);
    // One character more than the length, for the terminating null that GetWindowTextW writes; the
    // resize below removes it again.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    GetWindowTextW(g_tip.label, &text[0], length + 1);
    text.resize(static_cast<size_t>(length));
    HDC dc = GetDC(g_tip.label);
    // Without a context the size is 0 by 0, and the tip shrinks to its margins.
    if (!dc) return size;
    // A fresh context holds the system font, so the label's own font must be selected or the
    // measured size would not fit the text.
    HGDIOBJ old = SelectObject(dc, g_tip.font ? g_tip.font : GetStockObject(DEFAULT_GUI_FONT));
    RECT rect = {0, 0, 0, 0};
    // DT_CALCRECT only measures and draws nothing. Without word wrapping only line breaks in the
    // text start new lines, and DT_NOPREFIX counts an ampersand as a character, as the label's
    // SS_NOPREFIX style shows it.
    DrawTextW(dc, text.c_str(), length, &rect, DT_CALCRECT | DT_NOPREFIX | DT_LEFT);
    SelectObject(dc, old);
    ReleaseDC(g_tip.label, dc);
    size.cx = rect.right;
    size.cy = rect.bottom;
    return size;
}

}  // namespace

// Answers 0 or the error of the first step that failed. What was made until then stays in g_tip,
// where DestroyInfoTipForms checks each handle before freeing it.
DWORD CreateInfoTipForms(HINSTANCE instance) {
    WNDCLASSW background = {};
    background.lpfnWndProc = InfoTipProc;
    background.hInstance = instance;
    background.hCursor = LoadCursor(nullptr, IDC_ARROW);
    background.lpszClassName = kInfoTipClass;
    // The copy differs only in procedure and name.
    WNDCLASSW text = background;
    text.lpfnWndProc = InfoTipTextProc;
    text.lpszClassName = kInfoTipTextClass;
    if (!RegisterClassW(&background) || !RegisterClassW(&text)) return GetLastError();
    g_tip.backBrush = CreateSolidBrush(kTipBackColour);
    // The form's default font: 9-point 宋体, with the Chinese character set so that a face with
    // the glyphs is picked.
    LOGFONTW font = {};
    // A negative height means the character height without the leading: 9 points are 12 pixels at
    // 96 dpi, assumed when there is no screen context, and 18 at 144 dpi.
    font.lfHeight = -MulDiv(9, 96, 72);
    HDC screen = GetDC(nullptr);
    if (screen) {
        font.lfHeight = -MulDiv(9, GetDeviceCaps(screen, LOGPIXELSY), 72);
        ReleaseDC(nullptr, screen);
    }
    font.lfCharSet = GB2312_CHARSET;
    lstrcpyW(font.lfFaceName, L"宋体");
    g_tip.font = CreateFontIndirectW(&font);
    g_tip.background = CreateTipWindow(instance, kInfoTipClass);
    if (!g_tip.background) return GetLastError();
    g_tip.text = CreateTipWindow(instance, kInfoTipTextClass);
    if (!g_tip.text) return GetLastError();
    // For a child window the menu argument carries its id. The size is 0 until LayoutInfoTip fits
    // the label to its text.
    g_tip.label = CreateWindowExW(0, L"STATIC", L"信息提示内容", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX,
                                  0, 0, 0, 0, g_tip.text,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(kLblInfoTipId)), instance, nullptr);
    if (!g_tip.label) return GetLastError();
    if (g_tip.font) SendMessageW(g_tip.label, WM_SETFONT, reinterpret_cast<WPARAM>(g_tip.font), FALSE);
    return 0;
}

// The text window goes first, as after a show it is owned by the background and would be destroyed
// along with it. The label goes with its parent, and font and brush follow once no window uses
// them. The initialised flag is left to EndInfoTip.
void DestroyInfoTipForms() {
    if (g_tip.text) DestroyWindow(g_tip.text);
    if (g_tip.background) DestroyWindow(g_tip.background);
    g_tip.text = g_tip.background = g_tip.label = nullptr;
    if (g_tip.font) DeleteObject(g_tip.font);
    if (g_tip.backBrush) DeleteObject(g_tip.backBrush);
    g_tip.font = nullptr;
    g_tip.backBrush = nullptr;
}

HWND InfoTipWindow() { return g_tip.background; }
HWND InfoTipTextWindow() { return g_tip.text; }

// A second call answers 0 and keeps the first owner. After a failure initialised stays false, so
// the call can be repeated.
uint32_t InitInfoTip(HWND owner) {
    if (g_tip.initialised) return 0;
    if (!g_tip.background || !g_tip.text) return ERROR_INVALID_WINDOW_HANDLE;
    // The layered style must be set before SetLayeredWindowAttributes, which fails without it.
    // Together with WS_EX_TRANSPARENT it lets mouse clicks through to the window beneath.
    if (!Forms::AddExStyle(g_tip.text, WS_EX_LAYERED | WS_EX_TRANSPARENT)) return GetLastError();
    if (!SetLayeredWindowAttributes(g_tip.text, kTipBackColour, 0, LWA_COLORKEY)) return GetLastError();
    if (!Forms::AddExStyle(g_tip.background, WS_EX_LAYERED | WS_EX_TRANSPARENT)) return GetLastError();
    if (!SetLayeredWindowAttributes(g_tip.background, 0, kTipAlpha, LWA_ALPHA)) return GetLastError();
    SetWindowTextW(g_tip.label, L"");
    g_tip.owner = owner;
    g_tip.backgroundInitialOwner = Forms::OwnerOf(g_tip.background);
    g_tip.textInitialOwner = Forms::OwnerOf(g_tip.text);
    // Set before the layout, which returns at once while the flag is false.
    g_tip.initialised = true;
    LayoutInfoTip();
    return 0;
}

// Hides nothing: a visible tip must be hidden with ShowInfoTip(false) first, which has no effect
// afterwards.
void EndInfoTip() {
    if (!g_tip.initialised) return;
    g_tip.owner = g_tip.backgroundInitialOwner = g_tip.textInitialOwner = nullptr;
    g_tip.initialised = false;
}

void ShowInfoTip(bool show) {
    if (!g_tip.initialised) return;
    if (!show) {
        for (HWND window : {g_tip.background, g_tip.text})
            if (IsWindowVisible(window)) ShowWindow(window, SW_HIDE);
        return;
    }
    // Undoes the ownership that the previous show left behind, before the order is set anew.
    Forms::SetOwner(g_tip.background, g_tip.backgroundInitialOwner);
    Forms::SetOwner(g_tip.text, g_tip.textInitialOwner);
    LayoutInfoTip();
    const UINT keep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    // Each call puts its window at the top of the topmost ones, so the text window, coming second,
    // lies over the background. Swapped, the translucent yellow would cover the text.
    SetWindowPos(g_tip.background, HWND_TOPMOST, 0, 0, 0, 0, keep);
    SetWindowPos(g_tip.text, HWND_TOPMOST, 0, 0, 0, 0, keep);
    ShowWindow(g_tip.background, SW_SHOWNA);
    ShowWindow(g_tip.text, SW_SHOWNA);
    // Owned this way the pair stays together above the month window.
    Forms::SetOwner(g_tip.background, g_tip.owner);
    Forms::SetOwner(g_tip.text, g_tip.background);
}

// One visible window of the pair is enough.
bool IsInfoTipVisible() {
    if (!g_tip.initialised) return false;
    return IsWindowVisible(g_tip.background) || IsWindowVisible(g_tip.text);
}

// Takes the position in twips. The tip's size comes from its last layout, so the text should be
// set before placing it.
void PlaceInfoTip(double x, double y) {
    if (!g_tip.initialised) return;
    RECT tip;
    GetWindowRect(g_tip.background, &tip);
    const double width = (tip.right - tip.left) * Forms::TwipsPerPixelX();
    const double height = (tip.bottom - tip.top) * Forms::TwipsPerPixelY();
    RECT work;
    TwipsRect area;
    const bool known = SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0) != FALSE;
    if (known) {
        area = {work.left * Forms::TwipsPerPixelX(), work.top * Forms::TwipsPerPixelY(),
                work.right * Forms::TwipsPerPixelX(), work.bottom * Forms::TwipsPerPixelY()};
    }
    // When the work area cannot be read, null is passed instead of the unfilled rectangle.
    TipPosition place = PlaceTipBesideCursor(x, y, width, height, known ? &area : nullptr);
    SetWindowPos(g_tip.background, nullptr, Forms::TwipsToPixelsX(place.left), Forms::TwipsToPixelsY(place.top), 0,
                 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // A real move has already laid out through WM_MOVE; this call covers a tip that is placed
    // where it already was.
    LayoutInfoTip();
}

void SetInfoTipText(const std::wstring& text) {
    if (!g_tip.initialised) return;
    SetWindowTextW(g_tip.label, text.c_str());
    LayoutInfoTip();
}

// Text of 120 by 12 pixels with margins of 7 gives both windows 134 by 26. The background's
// position is only read here, never changed, so its WM_MOVE handler can call this without going
// round in circles.
void LayoutInfoTip() {
    if (!g_tip.initialised) return;
    const int marginX = Forms::TwipsToPixelsX(kLabelMargin), marginY = Forms::TwipsToPixelsY(kLabelMargin);
    const SIZE text = LabelTextSize();
    SetWindowPos(g_tip.label, nullptr, marginX, marginY, text.cx, text.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    const int width = 2 * marginX + text.cx, height = 2 * marginY + text.cy;
    RECT background;
    GetWindowRect(g_tip.background, &background);
    const UINT quiet = SWP_NOZORDER | SWP_NOACTIVATE;
    // The background takes the text window's size first (its move message lays out again only
    // when it moves, and it does not move here).
    if (background.right - background.left != width || background.bottom - background.top != height)
        SetWindowPos(g_tip.background, nullptr, 0, 0, width, height, quiet | SWP_NOMOVE);
    SetWindowPos(g_tip.text, nullptr, background.left, background.top, width, height, quiet);
    // The class has no redraw styles, so a resize alone would repaint only the newly exposed strip
    // and leave the old border line standing inside.
    InvalidateRect(g_tip.text, nullptr, TRUE);
}

}  // namespace Velmora
