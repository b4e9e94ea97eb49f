// The services that the core object starts in Initialize and stops in Finalize.
#pragma once
#include <cstdint>

#include "common/Statuses.h"

namespace Calendar {

class CAlmacore;

// Hotkey manager (CAlmacore_Hotkeys.cpp).
Status StartHotkeyManager(CAlmacore& core);
void StopHotkeyManager();
// WM_HOTKEY: 0 when the manager handled it.
Status DeliverHotkey(uintptr_t wParam, intptr_t lParam);

// Scheduler thread and its task table (CAlmacore_Looper.cpp).
Status StartScheduler(CAlmacore& core);
// Stops the thread and empties the task table.
void StopScheduler();

}  // namespace Calendar
