// The popup menu's item canvas: one memory context, kept for the engine's life, on which each
// item is composed off screen before it is copied to the menu in one operation.
#pragma once
#include <windows.h>

namespace Velmora {

class PopMenuCanvas {
public:
    PopMenuCanvas() = default;
    PopMenuCanvas(const PopMenuCanvas&) = delete;
    PopMenuCanvas& operator=(const PopMenuCanvas&) = delete;
    ~PopMenuCanvas() { Free(); }

    // The canvas, at least `width` x `height`: made at first use compatible with `itemDc`, with
    // the item context's font; grown (never shrunk) when an item is larger than it. Null on
    // failure.
    HDC Get(HDC itemDc, int width, int height);
    // Puts back what the canvas replaced and deletes what it made. The font was borrowed from
    // the menu: it is selected out, never deleted.
    void Free();
    SIZE Size() const { return m_size; }

private:
    bool Grow(int width, int height);

    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_replacedBitmap = nullptr;
    HGDIOBJ m_replacedFont = nullptr;
    SIZE m_size = {0, 0};
};

}  // namespace Velmora
