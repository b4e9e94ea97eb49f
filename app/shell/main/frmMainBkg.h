// The hidden background window frmMainBkg: the four timers other modules start (the
// asynchronous shut-down, the delayed repaint of the month panel after the desktop repainted,
// the tray icon's hover watcher, the delayed flush of the core's festival caches), the shell's
// "TaskbarCreated" after Explorer restarted, and the keyboard focus while the month window must
// not take it.
#pragma once
#include <windows.h>

#include <cstdint>

namespace Velmora {

// Made with the main window (before any start-up step), so that an exit can be deferred at any
// time. A hidden top-level popup, never message-only: "TaskbarCreated" is broadcast and reaches
// only top-level windows.
DWORD CreateMainBkg(HINSTANCE instance);
HWND MainBkgWindow();

// Start-up step 12: invisible, 0 x 0, the shell's "TaskbarCreated" message registered (and let
// through to an elevated calendar from Vista on).
uint32_t InitMainBkg();
void EndMainBkg();
void FocusMainBkg();

// The 1 ms one-shot timer of the asynchronous shut-down.
void StartAsyncShutdownTimer();
// The month panel repainted on the third 500 ms tick; a second call restarts the count.
void ScheduleMainPanelRefresh();
// The core's festival caches flushed (and the working set trimmed) on the 301st 1 s tick after
// the last call.
void RestartFestaFlushTimer();
// The tray icon's 10 ms hover watcher.
void StartTrayWatcher();
void StopTrayWatcher();
// The overlay shown without activation, unless locked or not set up.
void ShowCtrlPanelNoActivate();
// After Explorer restarted: the icon again and the windows bound to the new desktop, or a
// restart of the program.
void HandleTaskbarCreated();

// Shows the second start's notice from the message loop, not inside the sender's SendMessage:
// the second start never waits on a message box. Notices that arrive while one shows are merged.
void PostSecondInstanceNotice();

}  // namespace Velmora
