// A Windows version as the system reports it, and the versions the core tells apart.
#pragma once
#include <cstdint>

#include "common/Statuses.h"

namespace Calendar {

class IAlmacore;

struct CWinVersion {
    uint32_t major;
    uint32_t minor;

    bool operator==(const CWinVersion& other) const { return major == other.major && minor == other.minor; }
    bool operator!=(const CWinVersion& other) const { return !(*this == other); }
    bool operator<(const CWinVersion& other) const {
        return major != other.major ? major < other.major : minor < other.minor;
    }
    bool operator>(const CWinVersion& other) const { return other < *this; }
    bool operator<=(const CWinVersion& other) const { return !(other < *this); }
    bool operator>=(const CWinVersion& other) const { return !(*this < other); }
};

const CWinVersion kWindows2000 = {5, 0};
const CWinVersion kWindowsXP = {5, 1};
const CWinVersion kWindowsVista = {6, 0};
const CWinVersion kWindows7 = {6, 1};
const CWinVersion kWindows8 = {6, 2};

// The running version, through the core (which fails before it is started).
Status GetWinVersion(IAlmacore& core, CWinVersion& version);

// On Windows XP and Server 2003 a window embedded in the desktop becomes a child of the shell's
// list window; everywhere else the list window becomes its owner instead.
inline bool UsesOwnerMode(const CWinVersion& version) {
    return version >= kWindowsVista || version <= kWindows2000;
}

}  // namespace Calendar
