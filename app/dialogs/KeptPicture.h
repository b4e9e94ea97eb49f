// A borderless picture box that keeps its drawing: the image is drawn once into a memory
// context the box owns, and every paint copies it to the screen. The image cache draws only
// onto such a kept context; the box tells the cache before the context goes.
#pragma once
#include <windows.h>

#include <cstdint>

namespace Dialogs {

class KeptPicture {
public:
    KeptPicture() = default;
    ~KeptPicture() { Release(); }
    KeptPicture(const KeptPicture&) = delete;
    KeptPicture& operator=(const KeptPicture&) = delete;

    // Binds the box to its window (a kKeptPictureClass control) and makes its memory context
    // of the window's size; false when the system refuses one.
    bool Attach(HWND window);
    // The window's background colour over the whole box, then nothing else.
    void Clear();
    // Clears, then draws the cache's image `id` at 0,0; false when the cache draws nothing.
    bool ShowImage(int32_t id);
    // Forgets the context at the image cache, then deletes it.
    void Release();

    // The class of the boxes' windows, registered once.
    static bool RegisterClass(HINSTANCE instance);

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Paint();

    HWND m_window = nullptr;
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_oldBitmap = nullptr;
    int m_width = 0, m_height = 0;
};

}  // namespace Dialogs
