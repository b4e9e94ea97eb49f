// The jump dialog frmCalendarJump and its module: the core's Gregorian year range, and the
// month that was on show when the dialog opened, which a double-click on the dialog restores.
#pragma once
#include <cstdint>

namespace Dialogs {

const uint32_t kModuleNotReady = 0xFFFF0000;

// Start-up: the year range; a second call does nothing. Always 0.
uint32_t InitCalendarJump(int32_t firstYear, int32_t lastYear);
// Shut-down: the dialog closed, range and start month forgotten.
void ReleaseCalendarJump();
// The start month (0 and 0 while the dialog is not loaded); kModuleNotReady before the set-up.
uint32_t GetJumpStartMonth(int32_t& year, uint8_t& month);
// -1 opens (nothing while a modal editor shows; an open one is restored and focused); any
// other value closes it.
void DisplayCalendarJump(int show);

}  // namespace Dialogs
