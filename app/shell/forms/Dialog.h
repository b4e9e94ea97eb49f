// The conventions every dialog shares: the tool-window frame without minimise and maximise
// buttons, a client area given in twips, centring, the red error label with the focus on the
// faulty control, the user's close box told apart from a close by the system, and the modal
// loop of the editors.
#pragma once
#include <windows.h>

#include <string>

namespace Forms {

const DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
const DWORD kDialogExStyle = WS_EX_TOOLWINDOW | WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
const COLORREF kErrorTextColor = RGB(255, 0, 0);

// A borderless container ("frame", "picture box") that passes its children's notifications on
// to its own parent, so that controls inside it report to the form like any other.
extern const wchar_t kFrameClass[];
bool RegisterFrameClass(HINSTANCE instance);

// Gives every child of the window the dialog font (controls start with the bold system font).
void UseDialogFont(HWND window);

// Sizes the window so that its client area is width x height twips.
void SetClientSizeTwips(HWND window, int width, int height);
// Centres the window over its owner, or on the screen when there is none.
void CenterWindow(HWND window, HWND owner);

std::wstring WindowText(HWND window);

// The error label's words, and the focus moved to the faulty control (none: left alone).
void ShowInputError(HWND label, const std::wstring& text, HWND faulty);
// WM_CTLCOLORSTATIC of the error label: red text on the dialog's background.
LRESULT ColorErrorLabel(HDC dc);

// The user's close box or Alt+F4 (WM_SYSCOMMAND SC_CLOSE): the dialog turns it into its own
// closing. A WM_CLOSE that the system or the program sends is let through.
inline bool IsUserClose(UINT message, WPARAM wParam) {
    return message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE;
}

// Runs the messages of the thread while `running` stays true, with the owner disabled; Tab,
// Enter and Escape work in the dialog. The owner is enabled and activated again at the end.
void RunModalLoop(HWND dialog, HWND owner, const volatile bool& running);

}  // namespace Forms
