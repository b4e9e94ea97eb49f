// The hidden background window frmMainBkg: the timers other modules start (the asynchronous
// shut-down first), and the keyboard focus while the month window must not take it.
#pragma once
#include <windows.h>

#include <cstdint>

namespace Velmora {

// Made with the main window (before any start-up step), so that an exit can be deferred at any time.
DWORD CreateMainBkg(HINSTANCE instance);
HWND MainBkgWindow();

// Start-up step 12: invisible, 0 x 0, the shell's "TaskbarCreated" message registered.
uint32_t InitMainBkg();
void EndMainBkg();
void FocusMainBkg();

// The 1 ms one-shot timer of the asynchronous shut-down.
void StartAsyncShutdownTimer();

// Shows the second start's notice from the message loop, not inside the sender's SendMessage:
// the second start never waits on a message box. Notices that arrive while one shows are merged.
void PostSecondInstanceNotice();

}  // namespace Velmora
