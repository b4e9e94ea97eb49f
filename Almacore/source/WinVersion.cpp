/*
 * Gets the Windows version from the core and passes its status on.
 */
#include "WinVersion.h"

#include "CAlmacore.h"

namespace Calendar {

Status GetWinVersion(IAlmacore& core, CWinVersion& version) {
    return core.GetOSVersion(version.major, version.minor);
}

}  // namespace Calendar
