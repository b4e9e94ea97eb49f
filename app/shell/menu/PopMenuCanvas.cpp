#include "PopMenuCanvas.h"

#include "GDIPlusImageLoader.h"
#include "PopMenuItems.h"

namespace Velmora {

HDC PopMenuCanvas::Get(HDC itemDc, int width, int height) {
    if (!m_dc) {
        m_dc = CreateCompatibleDC(itemDc);
        if (!m_dc) return nullptr;
        m_bitmap = CreateCompatibleBitmap(itemDc, kPopMenuItemMaxWidth, kPopMenuItemHeight);
        if (!m_bitmap) {
            DeleteDC(m_dc);
            m_dc = nullptr;
            return nullptr;
        }
        m_replacedBitmap = SelectObject(m_dc, m_bitmap);
        m_replacedFont = SelectObject(m_dc, GetCurrentObject(itemDc, OBJ_FONT));
        m_size = {kPopMenuItemMaxWidth, kPopMenuItemHeight};
    }
    // The menu adds its check-mark column to every item's measured width, so an item's
    // rectangle can be wider than the widest item the table allows.
    if ((width > m_size.cx || height > m_size.cy) && !Grow(width, height)) return nullptr;
    return m_dc;
}

bool PopMenuCanvas::Grow(int width, int height) {
    const int newWidth = width > m_size.cx ? width : m_size.cx;
    const int newHeight = height > m_size.cy ? height : m_size.cy;
    HBITMAP larger = CreateCompatibleBitmap(m_dc, newWidth, newHeight);
    if (!larger) return false;
    // A graphics object may hold on to the surface it was made on: the cache makes a new one.
    ImageCache::ForgetDeviceContext(m_dc);
    SelectObject(m_dc, larger);
    DeleteObject(m_bitmap);
    m_bitmap = larger;
    m_size = {newWidth, newHeight};
    return true;
}

void PopMenuCanvas::Free() {
    if (!m_dc) return;
    ImageCache::ForgetDeviceContext(m_dc);
    SelectObject(m_dc, m_replacedFont);
    SelectObject(m_dc, m_replacedBitmap);
    DeleteObject(m_bitmap);
    DeleteDC(m_dc);
    m_dc = nullptr;
    m_bitmap = nullptr;
    m_replacedBitmap = m_replacedFont = nullptr;
    m_size = {0, 0};
}

}  // namespace Velmora
