// Start-up and shut-down of the main program, and the state they keep for the other modules.
#pragma once
#include <windows.h>

#include <cstdint>

namespace Velmora {

typedef uint32_t Status;

// How the program ends. The explicit exit (the Exit commands, an exit request) turns auto-start
// off and, before Vista, unregisters the libraries; the unload (Windows ends the program, the
// window's close, a second start, a restart) leaves both as they are.
enum class ExitMode { Explicit, Unload };

// The start-up, in its fixed order; a failing step shows its message and ends the program
// through the explicit exit's shut-down (the process ends inside). What no first paint needs
// (the images decoded, the festival list window made) is left to AppStartupAfterMonthShown,
// which the month window calls once the month is on the screen: the same steps in their order,
// the same messages and the same exit when one fails, only after the month shows.
void AppStartup();
void AppStartupAfterMonthShown();
// The shut-down; ends the process with `exitCode`. Runs once: a later call (a repeated exit
// request, a close during the teardown) returns at once.
void AppShutdown(ExitMode mode, Status exitCode = 0);
// Defers the shut-down to the first tick of the background window's 1 ms timer, so that it
// never runs inside the handler that asked for it.
void RequestAsyncShutdown(ExitMode mode);
// The timer's first tick.
void RunAsyncShutdown();
bool IsShuttingDown();
// After the shell restarted: a new copy of the program replaces this one (the mapping closed
// first, the hotkeys too unless `keepHotkeys`); it runs once this one has shut down.
void RestartApp(bool keepHotkeys);
// The shut-down's last step: the copy RestartApp made starts running.
void ResumeRestartedCopy();

bool IsAppStarted();
bool IsFlatStyle();
void SetFlatStyle(bool flat);
bool IsPublished();
// The owner of the main window's message boxes.
HWND GetMsgOwnerHwnd();
// The main window's message box (caption: the product name, owner: GetMsgOwnerHwnd).
int ShowShellMessage(const wchar_t* text, UINT type);
// True while a modal editor (festival, hotkey, lock hint) is visible.
bool IsModalEditorVisible();
// The lock state (lock mode, LockMode.h).
bool IsLocked();

// The release/development switch, read from the main window's border (no border: release).
struct PublishSettings {
    bool published;
    uint8_t ctrlPanelAlpha;
    uint32_t mainExStyle;
    bool unregisterAtExit;
};
void ApplyPublishSettings(HWND mainWindow);
const PublishSettings& GetPublishSettings();

// The main window's width limits in twips, set at start-up.
int32_t GetMaxDisplayWidth();
int32_t GetMinDisplayWidth();

}  // namespace Velmora
