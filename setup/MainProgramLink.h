// How the setup program reaches a running main program: its single-instance mapping "Velmora"
// (4 bytes, the month window's handle) and the exit request.
#pragma once
#include <windows.h>

namespace Kelvarn {

struct MainProgramProbe {
    bool running;  // the mapping exists
    HWND window;   // the handle it holds, when read and when it names a live month window; else null
};

// Opens the mapping for reading; with `probeOnly` only its existence is asked. The handle read
// counts only when it names a live window of the month window's class: a stale handle (the
// program died) or a foreign one (another program made a mapping of that name) gives null.
MainProgramProbe ProbeMainProgram(bool probeOnly);

// Sends the exit request to the window, but only when the mapping names that very window now
// (it is read again just before) and the window is still a live month window. The send gives
// up after 2 s or at once for a hung window, so a calendar that does not answer cannot freeze
// the setup; the wait for the mapping to go decides what follows.
void SendExitRequest(HWND window);

}  // namespace Kelvarn
