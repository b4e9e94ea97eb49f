// The messages of the festival dialogs' test host, a small program that links the festival
// list window, the forms layer and the core client, and opens the window on request (the
// popup menu that opens it in Velmora.exe is not part of the program yet).
#pragma once
#include <windows.h>

namespace FestaHost {

const wchar_t kMainClass[] = L"FestaHostMain";
// Sent to the host's main window: open (-1) or close (0) the festival list window.
const UINT kOpenFestaSettings = WM_APP + 1;
const UINT kCloseFestaSettings = WM_APP + 2;

}  // namespace FestaHost
