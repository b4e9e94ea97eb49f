#include "WindowsVer.h"

namespace CoreClient {

namespace {
const WindowsVersion kTable[5] = {{5, 0}, {5, 1}, {6, 0}, {6, 1}, {6, 2}};
}

// Set from the start as well: a question asked before InitWindowsVersions must not take every
// system for one older than 2000 (and allow registering where it is not allowed).
WindowsVersion g_verWin2000 = kTable[0];
WindowsVersion g_verWinXP = kTable[1];
WindowsVersion g_verWinVista = kTable[2];
WindowsVersion g_verWin7 = kTable[3];
WindowsVersion g_verWin8 = kTable[4];

void InitWindowsVersions() {
    g_verWin2000 = kTable[0];
    g_verWinXP = kTable[1];
    g_verWinVista = kTable[2];
    g_verWin7 = kTable[3];
    g_verWin8 = kTable[4];
}

}  // namespace CoreClient
