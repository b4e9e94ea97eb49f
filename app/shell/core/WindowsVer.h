// The Windows versions the main program compares against (2000 to 8) and the running one.
#pragma once
#include <cstdint>

namespace CoreClient {

struct WindowsVersion {
    uint8_t major;
    uint8_t minor;
};

// The table, set once by InitWindowsVersions.
extern WindowsVersion g_verWin2000;   // 5.0
extern WindowsVersion g_verWinXP;     // 5.1
extern WindowsVersion g_verWinVista;  // 6.0
extern WindowsVersion g_verWin7;      // 6.1
extern WindowsVersion g_verWin8;      // 6.2

void InitWindowsVersions();

// The packed value of GetVersion: the major version in the lowest byte, the minor in the next.
WindowsVersion WindowsVersionFromPacked(uint32_t packed);
// The running system's version (Windows only).
WindowsVersion GetWindowsVersion();

// Major first, then minor.
bool IsVersionLess(const WindowsVersion& a, const WindowsVersion& b);
bool IsVersionEqual(const WindowsVersion& a, const WindowsVersion& b);
bool IsVersionGreater(const WindowsVersion& a, const WindowsVersion& b);

// The questions the other modules ask of the running version (Windows only).
bool IsVistaOrLater();
bool IsWin2000OrEarlier();

}  // namespace CoreClient
