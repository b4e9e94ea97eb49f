// The info tip (module InfoTipMain): a translucent light-yellow background window and, exactly
// on it, a colour-keyed text window with the label and the border, both letting the mouse
// through and never activated. The overlay decides when and for which date it shows.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

namespace Velmora {

// Made with the other forms (hidden); the system's error on failure.
DWORD CreateInfoTipForms(HINSTANCE instance);
void DestroyInfoTipForms();
HWND InfoTipWindow();
HWND InfoTipTextWindow();

// Start-up step 12: layered styles, alpha and colour key, the label laid out; `owner` is the
// window the shown pair stays above (the month window).
uint32_t InitInfoTip(HWND owner);
void EndInfoTip();
void ShowInfoTip(bool show);
bool IsInfoTipVisible();
// Beside the cursor (twips, screen) inside the work area.
void PlaceInfoTip(double x, double y);
void SetInfoTipText(const std::wstring& text);
// Both windows sized to the text with a 100-twip margin, the text window on the background.
void LayoutInfoTip();

}  // namespace Velmora
