// The shadow-label control the main window is built from: whether it can be created, and its
// registration from the program folder where the system allows a program to register itself.
#pragma once
#include <string>

#include "ActionStructs.h"

namespace CoreClient {

// True only while an object of "Umbrix.ShadowLabel" could be created: never merely because
// its registration was started.
extern bool blCtrlsRegistered;
// Set by the release build's switch: an explicit exit before Windows 6.0 then unregisters the
// control as well as the core library.
extern bool blUnregisterAtExit;

// Mode True (-1), at the main window's initialisation: makes the control available, answering
// 0xFFFF0000 when it is not and the system does not allow registering it here (6.0 and later).
// Before 6.0 a missing control is registered from the program folder (regsvr32, awaited); when
// it still cannot be created the flag stays False and 0 is answered (the core's start then
// refuses). Any other mode: unregisters the control when the flag is True, and clears it.
ClientStatus RegisterThirdPartCtrls(VBool mode);

// True when an object of `progId` can be created (it is released at once); any error is False.
bool CanCreateObject(const std::wstring& progId);

}  // namespace CoreClient
