// The popup menu's commands open these dialogs through their Display operations.
#include "About.h"
#include "CalendarJump.h"
#include "LockTip.h"
#include "MenuDialogs.h"

namespace Velmora {

void DisplayCalendarJump(int show) { Dialogs::DisplayCalendarJump(show); }
void DisplayAbout(int show) { Dialogs::DisplayAbout(show); }
void DisplayLockTip(int show) { Dialogs::DisplayLockTip(show); }

}  // namespace Velmora
