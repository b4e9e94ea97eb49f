// frmDescription: a sizeable window whose one read-only text box always fills it.
#include <cstdio>

#include "About.h"
#include "DialogIds.h"
#include "DialogParts.h"
#include "DialogWindow.h"
#include "TextTrim.h"
#include "Twips.h"

namespace Dialogs {
namespace {

// The `show` value that opens the viewer; Display treats any other value as a request to close.
const int kOpen = -1;
// Design client size in twips, before the caller's size.
const int kDesignWidth = 4695, kDesignHeight = 3150;

// Converts text in the system ANSI code page to UTF-16 with two calls: the first measures, the
// second fills. The length is passed explicitly, so `size` counts no terminator. Empty input
// returns early because MultiByteToWideChar fails on a length of zero.
std::wstring FromAnsi(const std::string& bytes) {
    if (bytes.empty()) return std::wstring();
    const int size = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring text(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), &text[0], size);
    return text;
}

void FillClient(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    MoveWindow(GetDlgItem(window, kTxtDescription), 0, 0, client.right, client.bottom, TRUE);
}

}  // namespace

// Reads a whole ANSI text file and ends each line with CR LF, the line break a multi-line edit
// control needs. A blank path, a failed open or a read error gives false and empty text; an empty
// file gives true and empty text.
bool ReadTextFileLines(const std::wstring& path, std::wstring& text) {
    text.clear();
    const std::wstring trimmed = CoreClient::TrimSpaces(path);
    if (trimmed.empty()) return false;
    FILE* file = _wfopen(trimmed.c_str(), L"rt");
    if (!file) return false;
    std::string line;
    char chunk[1024];
    bool failed = false;
    while (std::fgets(chunk, sizeof(chunk), file)) {
        line += chunk;
        // fgets returns at most 1023 characters here, so a line of 2000 arrives as 1023 and then
        // 977 plus the newline. Converting only whole lines keeps a double-byte character that
        // straddles two chunks intact.
        if (line.back() != '\n') continue;  // a longer line goes on in the next chunk
        line.pop_back();
        text += FromAnsi(line) + L"\r\n";
        line.clear();
    }
    if (std::ferror(file)) failed = true;
    // The last line may lack a newline and is then still waiting in `line`.
    if (!failed && !line.empty()) text += FromAnsi(line) + L"\r\n";
    std::fclose(file);
    if (failed) text.clear();
    return !failed;
}

// Opens the viewer on a file or closes it. A viewer that is already visible just comes to the
// front, and the new file, title and size are ignored. The file is read before any window is made,
// so an unreadable one never shows an empty viewer.
void DescriptionViewer::Display(const std::wstring& fileName, const std::wstring& title, int show, int width,
                                int height, HWND owner) {
    if (show != kOpen) {
        Close();
        return;
    }
    if (m_window && IsWindowVisible(m_window)) {
        if (IsIconic(m_window)) ShowWindow(m_window, SW_RESTORE);
        SetForegroundWindow(m_window);
        SetFocus(m_window);
        return;
    }
    std::wstring text;
    if (!ReadTextFileLines(fileName, text)) {
        Close();
        return;
    }
    HINSTANCE instance = GetModuleHandleW(nullptr);
    if (!Forms::RegisterDialogClass(instance, kDescriptionClass, Proc)) return;
    if (!m_window) {
        const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN;
        // The design size is for the client area; AdjustWindowRectEx adds caption and borders to
        // it.
        RECT rect = {0, 0, Forms::TwipsToPixelsX(kDesignWidth), Forms::TwipsToPixelsY(kDesignHeight)};
        AdjustWindowRectEx(&rect, style, FALSE, WS_EX_TOOLWINDOW);
        m_window = CreateWindowExW(WS_EX_TOOLWINDOW, kDescriptionClass, L"松岩月笺", style, 0, 0,
                                   rect.right - rect.left, rect.bottom - rect.top, owner, nullptr, instance, this);
        if (!m_window) return;
        HWND box = CreateWindowExW(0, L"EDIT", L"",
                                   WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL,
                                   0, 0, 0, 0, m_window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTxtDescription)),
                                   instance, nullptr);
        HDC screen = GetDC(nullptr);
        // A negative height asks for character height rather than cell height: 12 points at 96 dpi
        // give -16.
        const int pixels = -MulDiv(12, GetDeviceCaps(screen, LOGPIXELSY), 72);
        ReleaseDC(nullptr, screen);
        m_font = CreateFontW(pixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"宋体");
        SendMessageW(box, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
        FillClient(m_window);
    }
    SetWindowTextW(GetDlgItem(m_window, kTxtDescription), text.c_str());
    SetWindowTextW(m_window, CoreClient::TrimSpaces(title).c_str());
    // The caller's size is the outer window size. If either value is zero, the present size stays.
    if (width != 0 && height != 0) {
        SetWindowPos(m_window, nullptr, 0, 0, Forms::TwipsToPixelsX(width), Forms::TwipsToPixelsY(height),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Measured after the resize, so the final size is centred: a 400 pixel frame on a 1920 pixel
    // screen starts at 760.
    RECT frame;
    GetWindowRect(m_window, &frame);
    SetWindowPos(m_window, nullptr, (GetSystemMetrics(SM_CXSCREEN) - (frame.right - frame.left)) / 2,
                 (GetSystemMetrics(SM_CYSCREEN) - (frame.bottom - frame.top)) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(m_window, SW_SHOWNORMAL);
    SetForegroundWindow(m_window);
}

// The window goes before the font, because the text box uses the font as long as it lives. Both
// members are nulled, so a repeated call does nothing.
void DescriptionViewer::Close() {
    if (m_window) DestroyWindow(m_window);
    m_window = nullptr;
    if (m_font) DeleteObject(m_font);
    m_font = nullptr;
}

LRESULT CALLBACK DescriptionViewer::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* viewer = Forms::DialogOfWindow<DescriptionViewer>(window, message, lParam);
    switch (message) {
    case WM_SIZE:
        FillClient(window);
        return 0;
    case WM_CLOSE:
        // Closing through the viewer also clears its members; the default handling would destroy
        // the window and leave m_window pointing at it.
        if (viewer) viewer->Close();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace Dialogs
