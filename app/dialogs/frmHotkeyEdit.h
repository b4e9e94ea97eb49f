// The hotkey editor frmHotkeyEdit: the modal dialog that adds one hotkey to the hotkey page or
// changes one. It is hidden, never destroyed, when it closes; the page sets it up and releases
// it with each opening of the settings dialog.
#pragma once
#include <windows.h>

#include <cstdint>

namespace Dialogs {

// Makes the window on first use, fills its lists and takes over the capture box; 0 when already
// set up, else the system's error.
uint32_t InitHotkeyEdit();
void ReleaseHotkeyEdit();
// The program's end: an open editor closes and its window goes.
void EndHotkeyEdit();
// show -1 opens it modal over `parent`, to add (mode 1) or to edit the item at `listIndex`
// (mode 2); any other value hides it.
void HotkeyEditDisplay(int listIndex, HWND parent, int show, int mode);
bool IsHotkeyEditVisible();
HWND HotkeyEditWindow();

}  // namespace Dialogs
