// The overlay's commands that the month view and the window width carry out.
#pragma once
#include "CtrlPanelInput.h"

namespace Velmora {

// Carries out a step, today's month or the default width; nothing for the other commands.
void RunMonthCommand(PanelCommand command);

}  // namespace Velmora
