/*
 * Puts a replacement window procedure on a list's frame and supports flicker-free drawing of the
 * list's items. FrameSubclass remembers the procedure it displaced, forwards messages to it and
 * puts it back on Detach. ItemDrawCache copies an item into a memory context in Begin, the caller
 * draws there, and End copies the result back. Its context and bitmap are kept between items until
 * Release.
 */
#include "OwnerDrawnList.h"

namespace Forms {

DWORD FrameSubclass::Attach(HWND frame, WNDPROC procedure) {
    // An attached object keeps its first frame and procedure and reports success; Detach must come
    // before attaching to another.
    if (m_frame) return 0;
    if (!frame || !IsWindow(frame)) return ERROR_INVALID_WINDOW_HANDLE;
    // The previous procedure is never null for a real window, so 0 means a failure.
    SetLastError(0);
    LONG_PTR previous = SetWindowLongPtrW(frame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
    if (previous == 0) {
        DWORD error = GetLastError();
        // A failure without an error code still returns a non-zero value, since 0 tells the caller
        // that the procedure is in place.
        return error ? error : ERROR_INVALID_FUNCTION;
    }
    m_frame = frame;
    m_previous = reinterpret_cast<WNDPROC>(previous);
    m_own = procedure;
    return 0;
}

void FrameSubclass::Detach() {
    if (!m_frame) return;
    // Only our own procedure is replaced: one put in front of ours since stays as it is.
    if (IsWindow(m_frame) &&
        reinterpret_cast<WNDPROC>(GetWindowLongPtrW(m_frame, GWLP_WNDPROC)) == m_own) {
        SetWindowLongPtrW(m_frame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_previous));
    }
    m_frame = nullptr;
    m_previous = m_own = nullptr;
}

LRESULT FrameSubclass::CallPrevious(HWND window, UINT message, WPARAM wParam, LPARAM lParam) const {
    // Before Attach has stored the old procedure, and after Detach, messages still get the
    // system's default handling.
    if (!m_previous) return DefWindowProcW(window, message, wParam, lParam);
    return CallWindowProcW(m_previous, window, message, wParam, lParam);
}

HDC ItemDrawCache::Begin(const DRAWITEMSTRUCT& item) {
    const int width = item.rcItem.right - item.rcItem.left, height = item.rcItem.bottom - item.rcItem.top;
    if (width <= 0 || height <= 0) return nullptr;
    if (!m_dc) {
        HDC dc = CreateCompatibleDC(item.hDC);
        if (!dc) return nullptr;
        // The bitmap is made from the item's context: a new memory context holds a monochrome
        // bitmap, and one compatible with it would lose the colours.
        HBITMAP bitmap = CreateCompatibleBitmap(item.hDC, width, height);
        if (!bitmap) {
            DeleteDC(dc);
            return nullptr;
        }
        m_dc = dc;
        m_bitmap = bitmap;
        m_oldBitmap = SelectObject(dc, bitmap);
        m_oldFont = SelectObject(dc, GetCurrentObject(item.hDC, OBJ_FONT));
    }
    // The item lands at 0,0, so drawing in the returned context uses coordinates relative to the
    // item: a row whose top is 40 in the list is drawn from y 0.
    BitBlt(m_dc, 0, 0, width, height, item.hDC, item.rcItem.left, item.rcItem.top, SRCCOPY);
    return m_dc;
}

void ItemDrawCache::End(const DRAWITEMSTRUCT& item) {
    if (!m_dc) return;
    BitBlt(item.hDC, item.rcItem.left, item.rcItem.top, item.rcItem.right - item.rcItem.left,
           item.rcItem.bottom - item.rcItem.top, m_dc, 0, 0, SRCCOPY);
}

void ItemDrawCache::Release(void (*beforeDelete)(HDC)) {
    if (!m_dc) return;
    if (beforeDelete) beforeDelete(m_dc);
    // The original objects go back first because GDI does not delete a bitmap that is still
    // selected into a context.
    SelectObject(m_dc, m_oldFont);
    SelectObject(m_dc, m_oldBitmap);
    DeleteObject(m_bitmap);
    DeleteDC(m_dc);
    m_dc = nullptr;
    m_bitmap = nullptr;
    m_oldBitmap = m_oldFont = nullptr;
}

// RoundRect takes the width and height of the corner ellipse, so a `radius` of 6 curves each
// corner over 3 pixels.
void FillHighlight(HDC dc, COLORREF colour, const RECT& rect, int radius) {
    HBRUSH brush = CreateSolidBrush(colour);
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ oldBrush = SelectObject(dc, brush), oldPen = SelectObject(dc, pen);
    if (radius > 0) RoundRect(dc, rect.left, rect.top, rect.right, rect.bottom, radius, radius);
    else Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
}

}  // namespace Forms
