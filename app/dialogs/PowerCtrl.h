// The power countdown frmPowerCtrl and its module: a delayed power hotkey counts down in a small
// always-on-top window; an immediate one is carried out at once. Every power call goes through
// the program's one power seam.
#pragma once
#include <cstdint>
#include <string>

namespace Dialogs {

const uint32_t kPowerOk = 0;
const uint32_t kPowerFailed = 0xFFFF0000;

// blShow -1 starts (or keeps) the countdown of `type` and shows the window, unless a modal
// editor shows or the countdown refuses; any other value stops it and destroys the window.
void DisplayPowerCtrl(uint8_t type, int32_t delaySeconds, int show);
// Carries `type` out now; refused at once while one is being carried out. A refused power call
// shows "无法" and the action's words.
uint32_t ExecutePowerCtrl(uint32_t type);
// A fired power hotkey (actions 1012 to 1015) with its parameter text, the delay.
void HotkeyPowerAction(uint32_t actionCode, const std::wstring& parameters);

}  // namespace Dialogs
