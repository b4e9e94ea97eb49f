// The settings dialog of the running program driven as a user drives it: its pages chosen in
// the page list, a colour picked in the system's colour picker.
#pragma once
#include <windows.h>

namespace VelmoraTest {

// The dialog opened from the popup menu's "设置..."; null when it does not show.
HWND OpenSettingsFromMenu(DWORD processId);
// The page list's item clicked.
void ShowSettingsPage(HWND dialog, int page);
// The colour list's line double-clicked on the colours page, the picker's red, green and blue
// boxes filled and its OK pressed; false when the picker did not show or did not close.
bool PickColour(DWORD processId, HWND dialog, int line, int red, int green, int blue);
// The priority page's first kind (selected at the opening) one place down with its "-" button.
bool LowerFirstPriority(HWND dialog);
bool PressSettingsOk(HWND dialog);

}  // namespace VelmoraTest
