// The input overlay's side of the menu until the overlay joins the program: no day under the
// menu and no lock mode.
#include "MenuDialogs.h"

namespace Velmora {

MenuDate GetMenuDate() { return MenuDate{0, 0, 0, false}; }
bool IsLockAvailable() { return false; }
void SetLocked(bool) {}
void UpdateLockMenuItem(bool) {}

}  // namespace Velmora
