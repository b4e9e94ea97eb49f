// The month window's colour key: every pixel of 0x969696 is transparent, so that only the
// labels' texts and the today marker show on the desktop.
#pragma once
#include <cstdint>

namespace Velmora {

// Adds the release switch's extended style (layered, and in the release build transparent to
// the mouse) and sets the key; 0 or the system's error.
uint32_t MakeMainWindowTransparent();

}  // namespace Velmora
