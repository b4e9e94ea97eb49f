// The tray icon CalSysTrayIconMain: today's day number in the notification area; hovering it
// shows today's info tip, a right click opens the popup menu.
#pragma once
#include <windows.h>

#include <cstdint>

#include "ActionStructs.h"

namespace Velmora {

// Start-up step 12: the module set up on the month window with the callback message; the icon
// added (waiting for the taskbar only when the shell does not take it at once) when the option
// wants it. Fails only when the images path is blank.
uint32_t InitTrayIcon(const CoreClient::AppConfig& config);
void EndTrayIcon();
// True: adds or renews today's icon without waiting; False: removes it.
void SetTrayIconVisible(bool show);

uint32_t InitTrayIconModule(HWND window, UINT callbackMessage, bool flat);
void EndTrayIconModule();
uint32_t SetFlatTrayIcon(bool flat);
bool IsTrayIconShown();
uint32_t UpdateTrayIcon(bool wait);
uint32_t WaitForTaskbar();
uint32_t DeleteTrayIcon();
// After the shell restarted: the icon again when it was shown or the option wants it.
uint32_t ReAddTrayIcon();
// The icon's mouse events (the callback message's lParam).
uint32_t HandleTrayMessage(UINT message, LPARAM mouseEvent);
// A 10 ms tick of the hover watcher.
void OnTrayWatcherTick();

}  // namespace Velmora
