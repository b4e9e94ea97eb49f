// The power countdown's words: what each power action is called, how long the delay is, and
// the one reading of a power hotkey's delay.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "ActionStructs.h"

namespace Dialogs {

// PowerCtrlType: what a power hotkey does.
enum PowerCtrlType : uint8_t {
    kPowerNone = 0,
    kPowerShutdown = 1,
    kPowerRestart = 2,
    kPowerStandby = 3,
    kPowerHibernate = 4,
};
// Types from this one on do not exist.
const uint32_t kPowerTypeEnd = 5;

struct PowerActionWords {
    const wchar_t* caption;   // the countdown window's caption
    const wchar_t* doButton;  // the button that acts at once
    const wchar_t* action;    // what happens, after "将在 … 后" and after "无法"
};
// The words of a type; any type but 1 to 4 gets the idle window's words.
const PowerActionWords& PowerWordsOf(uint32_t type);

// The power hotkey actions 1012 to 1015 as types 1 to 4; kPowerNone for any other code.
uint8_t PowerTypeOfHotkeyAction(uint32_t actionCode);

// Splits seconds into days, hours, minutes and seconds (the core's SecondsToTimeSpan); false
// when it cannot.
typedef std::function<bool(int32_t seconds, CoreClient::TimeSpan& span)> TimeSpanSplit;

// "片刻" for 0; else each non-zero part as a blank, the number and its unit (" 1 小时 2 分钟");
// a blank, the seconds and " 秒" when the split fails.
std::wstring GetDelayText(int32_t seconds, const TimeSpanSplit& split);
// "松岩月笺将在", the delay text, "后" and the action: 松岩月笺将在 1 分钟 30 秒后关闭计算机.
std::wstring GetPowerCtrlTip(int32_t seconds, uint32_t type, const TimeSpanSplit& split);

// A fired power hotkey's delay text. Blanks around it do not count; empty means at once (0); an
// optional "-" and digits whose value fits 32 bits give that number. False for anything else
// (letters, "3.5", a value beyond 32 bits): such a hotkey does nothing.
bool ReadPowerDelay(const std::wstring& parameters, int32_t& delay);

}  // namespace Dialogs
