// The program's one power seam. When the environment variable VELMORA_POWER_RECORD names a file,
// no power function of the system is reached: the privilege steps succeed, and each power call
// appends one line to that file ("ExitWindowsEx 0x11", "SetSystemPowerState 1 0") and succeeds;
// with "fail:" before the file name it appends the line and fails with 1314. Without the
// variable the system's own functions are called.
#pragma once
#include "PowerCall.h"

namespace Dialogs {

PowerSystem& ProgramPowerSystem();

}  // namespace Dialogs
