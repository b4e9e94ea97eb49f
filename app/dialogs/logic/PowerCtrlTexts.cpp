/*
 * Turns power types, hotkey codes and delays into the words shown to the user, and parses the
 * delay text of a power hotkey. GetPowerCtrlTip joins the delay text to the action words of the
 * type; nothing is stored between calls.
 */
#include "PowerCtrlTexts.h"

#include "TextTrim.h"
#include "common/ActionCodes.h"

namespace Dialogs {
namespace {

const PowerActionWords kIdleWords = {L"松岩月笺:电源控制", L"立刻执行", L"执行电源控制"};
// Indexed by type - 1.
const PowerActionWords kActionWords[] = {
    {L"松岩月笺:关机", L"立刻关机", L"关闭计算机"},
    {L"松岩月笺:重启", L"立刻重启", L"重启计算机"},
    {L"松岩月笺:待机", L"立刻待机", L"触发计算机待机"},
    {L"松岩月笺:休眠", L"立刻休眠", L"触发计算机休眠"},
};

void AppendPart(std::wstring& text, int64_t value, const wchar_t* unit) {
    // Zero parts vanish, so 0 days, 1 hour, 0 minutes and 0 seconds reads " 1 小时".
    if (value == 0) return;
    text += L" " + std::to_wstring(value) + unit;
}

}  // namespace

const PowerActionWords& PowerWordsOf(uint32_t type) {
    if (type >= kPowerShutdown && type <= kPowerHibernate) return kActionWords[type - kPowerShutdown];
    return kIdleWords;
}

uint8_t PowerTypeOfHotkeyAction(uint32_t actionCode) {
    if (actionCode < Calendar::PowerShutdown || actionCode > Calendar::PowerHibernate) return kPowerNone;
    // Needs the four codes consecutive and in type order: 1013 gives 1 + (1013 - 1012) = 2,
    // restart.
    return static_cast<uint8_t>(kPowerShutdown + (actionCode - Calendar::PowerShutdown));
}

std::wstring GetDelayText(int32_t seconds, const TimeSpanSplit& split) {
    if (seconds == 0) return L"片刻";
    CoreClient::TimeSpan span;
    if (!split || !split(seconds, span)) return L" " + std::to_wstring(seconds) + L" 秒";
    std::wstring text;
    AppendPart(text, span.m_lngDays, L" 天");
    AppendPart(text, span.m_byHours, L" 小时");
    AppendPart(text, span.m_byMinutes, L" 分钟");
    AppendPart(text, span.m_bySeconds, L" 秒");
    return text;
}

std::wstring GetPowerCtrlTip(int32_t seconds, uint32_t type, const TimeSpanSplit& split) {
    return L"松岩月笺将在" + GetDelayText(seconds, split) + L"后" + PowerWordsOf(type).action;
}

bool ReadPowerDelay(const std::wstring& parameters, int32_t& delay) {
    const std::wstring text = CoreClient::TrimSpaces(parameters);
    // Set before any check, so a refused text leaves 0 as well.
    delay = 0;
    if (text.empty()) return true;
    size_t at = 0;
    const bool negative = text[0] == L'-';
    if (negative) at = 1;
    if (at == text.size()) return false;
    int64_t value = 0;
    for (; at < text.size(); ++at) {
        const wchar_t c = text[at];
        if (c < L'0' || c > L'9') return false;
        value = value * 10 + (c - L'0');
        // One above INT32_MAX may pass here, since "-2147483648" needs it; without the sign it is
        // refused below. Testing at each digit keeps value far from 64-bit overflow.
        if (value > static_cast<int64_t>(INT32_MAX) + 1) return false;
    }
    if (negative) value = -value;
    if (value > INT32_MAX || value < INT32_MIN) return false;
    delay = static_cast<int32_t>(value);
    return true;
}

}  // namespace Dialogs
