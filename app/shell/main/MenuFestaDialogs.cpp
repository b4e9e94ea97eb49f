// The popup menu's festival command reaches the festival list window through these two.
#include "MenuDialogs.h"
#include "frmFestaSettings.h"

namespace Velmora {

void DisplayFestaSettings(int show) { Dialogs::FestaSettingsDisplay(show); }
void SetFestaSearchText(const std::wstring& text) { Dialogs::SetFestaSearchText(text); }

}  // namespace Velmora
