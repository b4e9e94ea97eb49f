// What other processes use to reach the running main program: its window messages, the name of
// its single-instance mapping and its main window's class. The setup program and the tests'
// driver include this too.
#pragma once

namespace Velmora {

// Sent by a second start of the program to the running one: restore and say so.
const unsigned kMsgSecondInstance = 2024;  // WM_APP_SECOND_INSTANCE
// Sent by the setup program (and anyone who may end the program): the explicit exit.
const unsigned kMsgExitRequest = 2025;  // WM_APP_EXIT_REQUEST
// The notification area's callback for the tray icon.
const unsigned kMsgTrayCallback = 2026;  // WM_TRAY_CALLBACK

// The shipped executable's single-instance mapping: 4 bytes, the main window's handle. A
// renamed executable uses its own name (without extension) instead.
const wchar_t kInstanceMappingName[] = L"Velmora";

// The class of the month window frmMain: a handle in the mapping counts only when it names a
// live window of this class.
const wchar_t kMainWindowClass[] = L"Velmora.frmMain";

}  // namespace Velmora
