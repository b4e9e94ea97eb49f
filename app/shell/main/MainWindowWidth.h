// The width commands of the month window and its on-screen check (module AppMain's part).
#pragma once
#include "ActionStructs.h"

namespace Velmora {

// The saved width (kept within the minimum and the screen width), drawn once.
void ApplyDisplayWidth(const CoreClient::DisplayStatus& status);
// One 90-twip step; nothing while locked, minimised or maximised.
void StepDisplayWidth(bool enlarge);
// The core's default width; nothing while locked or when the core does not answer.
void ResetDisplayWidth();
// Scales again to the window's present width (after a font change), lock or not.
void RescaleMainWindow();
// Brings a window that lies wholly off the (virtual) screen back onto its edge.
void KeepMainWindowOnScreen();
// The saved width as the window takes it: within [minimum, screen width], else the nearer limit.
int32_t UsableSavedWidth(uint32_t saved);

}  // namespace Velmora
