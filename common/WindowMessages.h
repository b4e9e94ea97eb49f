// Window messages the core posts or receives, numbered from WM_USER (0x0400). A client that
// hosts the core must leave these numbers to it.
#pragma once
#include <cstdint>

namespace Calendar {

const uint32_t WM_CORE_NOTIFY = 0x0400 + 1;      // WM_USER + 1: an event waits for the callback
const uint32_t WM_DESKTOP_REPAINT = 0x0400 + 2;  // WM_USER + 2: the desktop hook asks for a repaint

// The main program's own messages, sent to its month window by other processes: a second start
// of the program, the setup program's exit request, the notification area's tray callback.
const uint32_t WM_APP_SECOND_INSTANCE = 2024;
const uint32_t WM_APP_EXIT_REQUEST = 2025;
const uint32_t WM_TRAY_CALLBACK = 2026;

// The shipped main program's single-instance mapping (4 bytes: the month window's handle),
// named after its executable; the setup program opens this name. A renamed executable uses its
// own name without extension instead.
const wchar_t kInstanceMappingName[] = L"Velmora";
// The class of the month window: a handle in the mapping counts only when it names a live
// window of this class.
const wchar_t kMainWindowClass[] = L"Velmora.frmMain";

}  // namespace Calendar
