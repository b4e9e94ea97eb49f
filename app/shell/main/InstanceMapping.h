// The single-instance guard: a 4-byte file mapping named after the executable, holding the
// running instance's main window handle.
#pragma once
#include <windows.h>

#include <string>

namespace Velmora {

// The executable's file name without its extension ("Velmora" as shipped).
std::wstring ExecutableBaseName();
std::wstring ExecutablePath();

// Creates the mapping, or finds the running instance through it. `first` is false only when a
// live month window of another instance was found and told (WM_APP_SECOND_INSTANCE); a mapping
// whose handle names no such window (a stale or foreign one) is taken over. Returns the
// system's error when the mapping cannot be made or written; the start goes on then.
DWORD CheckRunningInstance(HWND mainWindow, bool& first);
void CloseInstanceMapping();

}  // namespace Velmora
