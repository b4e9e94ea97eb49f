// Proportional scaling of the month window: its height follows its width at the design aspect
// ratio, every control keeps its place as fractions of the window's inside, and the fonts follow
// the panel's height.
#pragma once
#include <cstdint>

namespace Velmora {

// The first call stores the proportions and returns true; every later call returns false.
bool InitScaleInfo();
// The window's height for a width, at the design aspect ratio (half to even).
int32_t HeightForWidth(int32_t width);
// Resizes the window to the width (twips) and re-places every control; nothing before
// InitScaleInfo or while the window is minimised or maximised.
void ScaleMainWindow(int32_t width);

}  // namespace Velmora
