// The running version, from GetVersion as Windows 2000 already has it.
#include <windows.h>

#include "WindowsVer.h"

namespace CoreClient {

WindowsVersion GetWindowsVersion() { return WindowsVersionFromPacked(GetVersion()); }

bool IsVistaOrLater() { return !IsVersionLess(GetWindowsVersion(), g_verWinVista); }
bool IsWin2000OrEarlier() { return !IsVersionGreater(GetWindowsVersion(), g_verWin2000); }

}  // namespace CoreClient
