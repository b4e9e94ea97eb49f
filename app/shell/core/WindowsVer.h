// The Windows versions the main program compares against (2000 to 8) and the running one.
#pragma once
#include <cstdint>

#include "common/WindowsVersion.h"

namespace CoreClient {

using Calendar::IsVersionEqual;
using Calendar::IsVersionGreater;
using Calendar::IsVersionLess;
using Calendar::WindowsVersion;
using Calendar::WindowsVersionFromPacked;

// The table, set once by InitWindowsVersions.
extern WindowsVersion g_verWin2000;   // 5.0
extern WindowsVersion g_verWinXP;     // 5.1
extern WindowsVersion g_verWinVista;  // 6.0
extern WindowsVersion g_verWin7;      // 6.1
extern WindowsVersion g_verWin8;      // 6.2

void InitWindowsVersions();

// The running system's version (Windows only).
WindowsVersion GetWindowsVersion();

// The questions the other modules ask of the running version (Windows only).
bool IsVistaOrLater();
bool IsWin2000OrEarlier();

}  // namespace CoreClient
