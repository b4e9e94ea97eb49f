// The components the setup program registers and the classes that prove them registered.
#pragma once

namespace Kelvarn {

// In the program folder, registered in this order (the control before the core) and
// unregistered in the same order.
extern const wchar_t* const kComponentFiles[2];
// Probed in this order; all three creatable means registered.
extern const wchar_t* const kComponentProgIds[3];

// Creates and releases one object of each ProgID in order, in-process; false at the first that
// cannot be created. The libraries are let go again at once, so that a probe after regsvr32
// sees the registry as it is now and the folder can be deleted.
bool AreComponentsRegistered();
// True when none of the three can be created.
bool AreAllComponentsUnregistered();

}  // namespace Kelvarn
