// Pieces the dialogs build on beside the Dialog class: containers whose controls report to the
// form, the dialog font, a client area given in twips, centring, and the modal loop of the
// editors.
#pragma once
#include <windows.h>

#include <string>

namespace Forms {

// Registers a dialog's window class (once; a registered class is kept): its one window
// procedure, the arrow cursor, the dialog background. With it the frame class below.
bool RegisterDialogClass(HINSTANCE instance, const wchar_t* className, WNDPROC procedure);

// A borderless container ("frame", "picture box") that passes its children's notifications on
// to its own parent, so that controls inside it report to the form like any other.
extern const wchar_t kFrameClass[];
bool RegisterFrameClass(HINSTANCE instance);

// Gives every child of the window the dialog font (controls start with the bold system font).
void UseDialogFont(HWND window);

// The tooltip window of a form, and one control's tooltip text on it.
HWND CreateToolTips(HWND form);
void AddToolTip(HWND tips, HWND form, HWND control, const wchar_t* text);

// Sizes the window so that its client area is width x height twips.
void SetClientSizeTwips(HWND window, int width, int height);
// Centres the window over its owner, or on the work area when there is none; kept on screen.
void CenterWindow(HWND window, HWND owner);

std::wstring WindowText(HWND window);

// Runs the messages of the thread while `running` stays true, with the owner disabled; Tab,
// Enter and Escape work in the dialog. The owner is enabled and activated again at the end.
// Whoever clears `running` posts a message to wake the loop.
void RunModalLoop(HWND dialog, HWND owner, const volatile bool& running);

}  // namespace Forms
