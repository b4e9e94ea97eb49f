/*
 * Draws into an off-screen bitmap and answers paint messages by copying that bitmap to the
 * control. Attach stores the object's address in the window's user data, which is how the shared
 * window procedure finds its box, so the object must stay at one address until Release clears that
 * link.
 */
#include "KeptPicture.h"

#include "DialogIds.h"
#include "GDIPlusImageLoader.h"

namespace Dialogs {

bool KeptPicture::RegisterClass(HINSTANCE instance) {
    static bool registered = false;
    if (registered) return true;
    WNDCLASSW box = {};
    box.lpfnWndProc = Proc;
    box.hInstance = instance;
    box.hCursor = LoadCursor(nullptr, IDC_ARROW);
    box.lpszClassName = kKeptPictureClass;
    // A class that already exists under this name counts as success; after any other failure the
    // flag stays false and the next call tries again.
    registered = ::RegisterClassW(&box) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    return registered;
}

bool KeptPicture::Attach(HWND window) {
    Release();
    m_window = window;
    RECT client;
    GetClientRect(window, &client);
    m_width = client.right;
    m_height = client.bottom;
    HDC screen = GetDC(window);
    m_dc = CreateCompatibleDC(screen);
    // Made from the window's context, because a new memory context holds a monochrome bitmap and
    // would yield another one.
    m_bitmap = CreateCompatibleBitmap(screen, m_width, m_height);
    ReleaseDC(window, screen);
    if (!m_dc || !m_bitmap) {
        Release();
        return false;
    }
    m_oldBitmap = SelectObject(m_dc, m_bitmap);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    Clear();
    return true;
}

void KeptPicture::Clear() {
    if (!m_dc) return;
    RECT all = {0, 0, m_width, m_height};
    FillRect(m_dc, &all, GetSysColorBrush(COLOR_BTNFACE));
    InvalidateRect(m_window, nullptr, FALSE);
}

bool KeptPicture::ShowImage(int32_t id) {
    Clear();
    if (!m_dc) return false;
    // Clear has already invalidated the window; the later WM_PAINT copies whatever the bitmap
    // holds by then, this image included.
    return ImageCache::DrawCachedImage(id, m_dc, 0, 0) == 0;
}

void KeptPicture::Release() {
    // The window may have been destroyed before its box.
    if (m_window && IsWindow(m_window)) SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
    if (m_dc) {
        ImageCache::ForgetDeviceContext(m_dc);
        // A bitmap cannot be deleted while it is selected into a context, so the original one goes
        // back first.
        if (m_oldBitmap) SelectObject(m_dc, m_oldBitmap);
        DeleteDC(m_dc);
    }
    if (m_bitmap) DeleteObject(m_bitmap);
    m_dc = nullptr;
    m_bitmap = nullptr;
    m_oldBitmap = nullptr;
    m_window = nullptr;
}

void KeptPicture::Paint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(m_window, &paint);
    if (m_dc) BitBlt(dc, 0, 0, m_width, m_height, m_dc, 0, 0, SRCCOPY);
    EndPaint(m_window, &paint);
}

LRESULT CALLBACK KeptPicture::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* picture = reinterpret_cast<KeptPicture*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
    case WM_ERASEBKGND:
        if (picture) return 1;  // the paint covers all of it
        break;
    case WM_PAINT:
        if (picture) {
            picture->Paint();
            return 0;
        }
        break;
    // The copy a driver or the printer asks for shows the same drawing.
    case WM_PRINTCLIENT:
        if (picture && picture->m_dc) {
            BitBlt(reinterpret_cast<HDC>(wParam), 0, 0, picture->m_width, picture->m_height, picture->m_dc, 0, 0,
                   SRCCOPY);
            return 0;
        }
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace Dialogs
