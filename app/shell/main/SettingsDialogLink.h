// The settings dialog's end at shut-down (its opening is the menu's DisplaySettings).
#pragma once

namespace Velmora {

// Destroys an open settings dialog without undo; its flags file is written on the way.
void CloseSettingsDialog();

}  // namespace Velmora
