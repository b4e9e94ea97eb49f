// The dialogs that are not part of the program yet: their Display opens nothing until they come.
#include "MenuDialogs.h"

namespace Velmora {

void DisplayCalendarJump(int) {}
void DisplaySettings(int) {}
void DisplayAbout(int) {}
void DisplayLockTip(int) {}

}  // namespace Velmora
