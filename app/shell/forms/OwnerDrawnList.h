// Owner-drawn list boxes are drawn by their parent frame: its window procedure is replaced
// while a renderer serves the list (it answers WM_MEASUREITEM and WM_DRAWITEM), and each item
// is composed in one memory device context cached per list, so that a row never flickers.
//
// The frame's procedure is swapped with SetWindowLongPtr, not comctl32's SetWindowSubclass:
// that one is exported by name only from XP on, and a by-name import would keep the program
// from loading on Windows 2000.
#pragma once
#include <windows.h>

namespace Forms {

class FrameSubclass {
public:
    FrameSubclass() = default;
    FrameSubclass(const FrameSubclass&) = delete;
    FrameSubclass& operator=(const FrameSubclass&) = delete;
    ~FrameSubclass() { Detach(); }

    // Puts `procedure` in front of the frame's own; the system's error when that fails.
    DWORD Attach(HWND frame, WNDPROC procedure);
    // The frame's own procedure back (also when the frame is gone already: then nothing).
    void Detach();
    bool Attached() const { return m_frame != nullptr; }
    HWND Frame() const { return m_frame; }
    // For the replacing procedure: every message it does not answer.
    LRESULT CallPrevious(HWND window, UINT message, WPARAM wParam, LPARAM lParam) const;

private:
    HWND m_frame = nullptr;
    WNDPROC m_previous = nullptr;
    WNDPROC m_own = nullptr;
};

// The memory device context of one list: made at the first item drawn, compatible with the
// item's context, holding a bitmap of that item's size and the item context's font; reused for
// every later item.
class ItemDrawCache {
public:
    ItemDrawCache() = default;
    ItemDrawCache(const ItemDrawCache&) = delete;
    ItemDrawCache& operator=(const ItemDrawCache&) = delete;
    ~ItemDrawCache() { Release(); }

    // The cached context with the item's current pixels copied in; null when none can be made.
    HDC Begin(const DRAWITEMSTRUCT& item);
    // The composed item back onto the list.
    void End(const DRAWITEMSTRUCT& item);
    // Deletes the context with its first bitmap and font selected back. `beforeDelete` runs
    // first with the context (for those who keep objects made for it).
    void Release(void (*beforeDelete)(HDC) = nullptr);
    HDC Context() const { return m_dc; }

private:
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_oldBitmap = nullptr;
    HGDIOBJ m_oldFont = nullptr;
};

// A rectangle (radius 0) or rounded rectangle filled and outlined in one colour, with a solid
// brush and a 1-pixel pen that are deleted again: an owner-drawn item's highlight.
void FillHighlight(HDC dc, COLORREF colour, const RECT& rect, int radius);

}  // namespace Forms
