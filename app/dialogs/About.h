// The about box frmAbout and its private text viewer frmDescription, which shows the program
// folder's licence text.
#pragma once
#include <windows.h>

#include <string>

namespace Dialogs {

// -1 opens (an open box is restored and focused, and the core is not asked again); any other
// value closes it with its viewer.
void DisplayAbout(int show);

// A text viewer: the file read line by line in the ANSI code page into a read-only text box
// that fills the sizeable window.
class DescriptionViewer {
public:
    DescriptionViewer() = default;
    ~DescriptionViewer() { Close(); }
    DescriptionViewer(const DescriptionViewer&) = delete;
    DescriptionViewer& operator=(const DescriptionViewer&) = delete;

    // blShow -1 shows `fileName` with the caption `title` (trimmed) and, when not 0, the size in
    // twips, owned by `owner`; a file that cannot be read shows nothing. Any other blShow closes.
    void Display(const std::wstring& fileName, const std::wstring& title, int show, int width, int height, HWND owner);
    void Close();
    HWND Window() const { return m_window; }

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    HWND m_window = nullptr;
    HFONT m_font = nullptr;
};

// The text of a file read as the viewer reads it: each line in the ANSI code page followed by
// CR LF; false (and empty) when it cannot be opened or read.
bool ReadTextFileLines(const std::wstring& path, std::wstring& text);

}  // namespace Dialogs
