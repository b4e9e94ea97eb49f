/*
 * Sizes and centres a dialog window, sets its owner and gives its controls one font, each in a
 * separate call on an existing window. Sizing converts twips to pixels and adds the frame for the
 * styles the window has at that moment. Centring reads the window's current size, so it belongs
 * after sizing. The font is made on first use and shared by every window passed in.
 */
#include "FormPlacement.h"

#include <cstddef>

#include "Twips.h"

namespace Forms {
namespace {

// The handle is kept for the life of the process, because WM_SETFONT does not make a control the
// owner of its font.
HFONT DialogFont() {
    static HFONT font = nullptr;
    if (!font) {
        NONCLIENTMETRICSW metrics = {};
        // The size of the structure before Vista's extra member, which Windows 2000 and XP refuse.
        metrics.cbSize = offsetof(NONCLIENTMETRICSW, lfMessageFont) + sizeof(LOGFONTW);
        if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0))
            font = CreateFontIndirectW(&metrics.lfMessageFont);
        if (!font) font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    }
    return font;
}

BOOL CALLBACK SetFontOfChild(HWND child, LPARAM font) {
    SendMessageW(child, WM_SETFONT, static_cast<WPARAM>(font), FALSE);
    return TRUE;
}

}  // namespace

void SetClientSizeTwips(HWND window, int width, int height) {
    RECT rect = {0, 0, TwipsToPixelsX(width), TwipsToPixelsY(height)};
    // The frame pushes left and top below zero, so the full size is a difference: a 100-pixel
    // client width in a 3-pixel frame gives left -3 and right 103, hence 106. The first FALSE
    // means no menu bar is counted.
    AdjustWindowRectEx(&rect, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)));
    SetWindowPos(window, nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CenterOnScreen(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    SetWindowPos(window, nullptr, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                 (GetSystemMetrics(SM_CYSCREEN) - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void SetOwnerWindow(HWND window, HWND owner) {
    SetWindowLongPtrW(window, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
}

void UseDialogFont(HWND window) {
    EnumChildWindows(window, SetFontOfChild, reinterpret_cast<LPARAM>(DialogFont()));
}

}  // namespace Forms
