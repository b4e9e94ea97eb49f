// Window messages the core posts or receives, numbered from WM_USER (0x0400). A client that
// hosts the core must leave these numbers to it.
#pragma once
#include <cstdint>

namespace Calendar {

const uint32_t WM_CORE_NOTIFY = 0x0400 + 1;      // WM_USER + 1: an event waits for the callback
const uint32_t WM_DESKTOP_REPAINT = 0x0400 + 2;  // WM_USER + 2: the desktop hook asks for a repaint

}  // namespace Calendar
