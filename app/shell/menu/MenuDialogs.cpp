// The dialogs that are not part of the program yet: their Display opens nothing until they come.
#include "MenuDialogs.h"

namespace Velmora {

void DisplaySettings(int) {}

}  // namespace Velmora
