/*
 * Holds the decisions behind the hotkey editor as plain functions, with the core's conversions and
 * the file check passed in as callbacks. A list index leads to an action, a layout and a caption;
 * the lower controls' contents become one parameter string and are read back from it. Key presses
 * gather in a HotkeyCapture that the caller owns, and ValidateHotkeyEdit judges the finished row
 * against the others.
 */
#include "HotkeyEditRules.h"

#include <cwctype>

#include "HotkeyTexts.h"
#include "TextTrim.h"
#include "common/ActionCodes.h"

namespace Velmora {
namespace {

// The type list in its order: the eleven plain actions, the four power actions, the program.
const uint32_t kActionOfIndex[kHotkeyTypeCount] = {
    Calendar::TempUnlock,    Calendar::ShrinkCalendar, Calendar::EnlargeCalendar, Calendar::ResetCalendarSize,
    Calendar::JumpToDate,    Calendar::ShowToday,      Calendar::PrevMonth,       Calendar::NextMonth,
    Calendar::PrevYear,      Calendar::NextYear,       Calendar::ToggleLock,      Calendar::PowerShutdown,
    Calendar::PowerRestart,  Calendar::PowerStandby,   Calendar::PowerHibernate,  Calendar::RunProgram,
};
// These indexes follow the order of kActionOfIndex: PowerShutdown sits at 11, PowerHibernate at 14
// and RunProgram at 15. Moving a table entry means changing them and kDelayCaptions as well.
const int kFirstDelayIndex = 11, kLastDelayIndex = 14, kProgramIndex = 15;

const wchar_t* const kDelayCaptions[] = {L"关机延时:", L"重启延时:", L"待机延时:", L"休眠延时:"};

// Digits only, and within a 32-bit count of seconds.
bool ReadWholeSeconds(const std::wstring& text, int32_t& seconds) {
    // The 64-bit sum is checked after each digit, so it is at most INT32_MAX before the next
    // multiplication and cannot overflow. 2147483647 passes and 2147483648 is refused. Empty text
    // runs no loop and gives 0.
    int64_t value = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9') return false;
        value = value * 10 + (c - L'0');
        if (value > INT32_MAX) return false;
    }
    seconds = static_cast<int32_t>(value);
    return true;
}

}  // namespace

void SplitExternFileParam(const std::wstring& parameters, std::wstring& program, std::wstring& arguments) {
    // Only the first bar separates, so "a.exe|x|y" gives the program "a.exe" and the arguments
    // "x|y".
    size_t bar = parameters.find(L'|');
    if (bar == std::wstring::npos) {
        program = CoreClient::TrimSpaces(parameters);
        arguments.clear();
        return;
    }
    program = CoreClient::TrimSpaces(parameters.substr(0, bar));
    arguments = parameters.substr(bar + 1);
}

uint32_t HotkeyActionOfIndex(int index) {
    return index >= 0 && index < kHotkeyTypeCount ? kActionOfIndex[index] : 0;
}

int HotkeyIndexOfAction(uint32_t action) {
    for (int index = 0; index < kHotkeyTypeCount; ++index)
        if (kActionOfIndex[index] == action) return index;
    return -1;
}

HotkeyEditLayout LayoutOfIndex(int index) {
    if (index == kProgramIndex) return HotkeyEditLayout::Program;
    if (index >= kFirstDelayIndex && index <= kLastDelayIndex) return HotkeyEditLayout::Delay;
    return HotkeyEditLayout::Plain;
}

HotkeyEditPlaces PlacesOf(HotkeyEditLayout layout) {
    switch (layout) {
    case HotkeyEditLayout::Program: return {true, false, 1200, 1890, 1830, 2265};  // the design places
    case HotkeyEditLayout::Delay: return {false, true, 825, 1515, 1455, 2250};
    case HotkeyEditLayout::Plain: break;
    }
    return {false, false, 480, 1161, 1101, 1885};
}

const wchar_t* DelayCaptionOfIndex(int index) {
    // Index 12 picks entry 1, the restart caption.
    if (index >= kFirstDelayIndex && index <= kLastDelayIndex) return kDelayCaptions[index - kFirstDelayIndex];
    return L"延时时长:";
}

std::vector<std::wstring> DelayListItems(int count, const wchar_t* unit) {
    std::vector<std::wstring> items{L"无"};
    for (int n = 1; n <= count; ++n) items.push_back(std::to_wstring(n) + unit);
    return items;
}

DelayIndexes DelayOfParameters(const std::wstring& parameters, const SecondsToSpan& toSpan) {
    int32_t seconds = 0;
    CoreClient::TimeSpan span;
    if (!ReadWholeSeconds(CoreClient::TrimSpaces(parameters), seconds) || !toSpan(seconds, span)) return DelayIndexes();
    DelayIndexes delay;
    // All three parts are taken or none: a single part beyond its list leaves every index at 0, so
    // no list is asked to select an item it lacks.
    if (span.m_byHours <= kMaxDelayHours && span.m_byMinutes <= kMaxDelayMinutes && span.m_bySeconds <= kMaxDelaySeconds) {
        delay.hours = span.m_byHours;
        delay.minutes = span.m_byMinutes;
        delay.seconds = span.m_bySeconds;
    }
    return delay;
}

std::wstring DelayParameters(const DelayIndexes& delay, const SpanToSeconds& toSeconds) {
    CoreClient::TimeSpan span;
    // The indexes must fit a byte, as the list limits of 23 and 59 do.
    span.m_byHours = static_cast<uint8_t>(delay.hours);
    span.m_byMinutes = static_cast<uint8_t>(delay.minutes);
    span.m_bySeconds = static_cast<uint8_t>(delay.seconds);
    int32_t seconds = 0;
    if (!toSeconds(span, seconds)) return L"0";
    return std::to_wstring(seconds);
}

std::wstring ProgramParameters(const std::wstring& program, const std::wstring& arguments) {
    std::wstring parameters = CoreClient::TrimSpaces(program);
    // Without arguments no bar is written. SplitExternFileParam gets the same pair back as long as
    // the program itself holds no bar.
    if (!arguments.empty()) parameters += L"|" + arguments;
    return parameters;
}

std::wstring CaptureKeyDown(HotkeyCapture& capture, uint32_t virtualKey, bool shift, bool ctrl, bool alt) {
    const bool modifierKey = virtualKey == 16 || virtualKey == 17 || virtualKey == 18;
    // Codes 16, 17 and 18 are Shift, Ctrl and Alt. Pressing Ctrl alone stores key 0 and shows
    // "Ctrl + "; pressing A (65) while it is held stores key 65 with modifiers 2 and shows "Ctrl +
    // A".
    capture.key = modifierKey ? 0 : virtualKey;
    capture.modifiers = (shift ? 4u : 0u) | (ctrl ? 2u : 0u) | (alt ? 1u : 0u);
    std::wstring text = GetModifiersText(capture.modifiers);
    if (capture.key != 0) text += GetKeyName(capture.key);
    return text;
}

bool CaptureKeyUp(HotkeyCapture& capture) {
    // A complete combination must survive the release of its keys, otherwise letting go of Ctrl +
    // A would wipe what was just captured.
    if (capture.key != 0) return false;
    capture = HotkeyCapture();
    return true;
}

std::wstring CapturedText(uint32_t modifiers, uint32_t virtualKey) {
    // Key 0 has no name, and GetKeyName would answer "Unknown" for it.
    if (virtualKey == 0) return std::wstring();
    return CoreClient::TrimSpaces(GetHotkeyText(modifiers, virtualKey));
}

const wchar_t* HotkeyEditCaption(int mode) {
    if (mode == HotkeyEditAdd) return L"添加热键";
    if (mode == HotkeyEditEdit) return L"编辑热键";
    return L"无效编辑模式";
}

bool ExternKeyFits(const std::wstring& text, bool hasSelection, size_t limit, uint32_t character) {
    if (character == 8) return true;  // Backspace
    // A typed character replaces the selection, so a full box still accepts it then. Blanks around
    // the text do not use up the limit.
    return hasSelection || CoreClient::TrimSpaces(text).size() < limit;
}

HotkeyEditVerdict ValidateHotkeyEdit(const CoreClient::HotkeyRow& item, const std::vector<HotkeyListItem>& table,
                                     int editedIndex, const PathExists& pathExists) {
    const uint32_t action = static_cast<uint32_t>(item.m_lngActionCode);
    if (!Calendar::IsHotkeyAction(action)) return {kHotkeyEditFailure, L"无法识别的热键类型", HotkeyEditField::Type};
    if (action == Calendar::RunProgram) {
        std::wstring program, arguments;
        SplitExternFileParam(item.m_strParameters, program, arguments);
        if (program.empty()) return {kHotkeyEditFailure, L"请选择一个外部程序", HotkeyEditField::ExternFile};
        // An empty callback counts as a path that does not exist, so a program hotkey cannot pass
        // without the check.
        if (!pathExists || !pathExists(program))
            return {kHotkeyEditFailure, L"指定外部程序无效", HotkeyEditField::ExternFile};
    }
    if (item.m_lngVirtualKey == 0) return {kHotkeyEditFailure, L"无效热键组合", HotkeyEditField::Hotkey};
    for (size_t index = 0; index < table.size(); ++index) {
        // With -1 no row is skipped, so a new hotkey is compared with the whole table.
        if (static_cast<int>(index) == editedIndex) continue;
        const CoreClient::HotkeyRow& other = table[index].row;
        if (other.m_lngVirtualKey == item.m_lngVirtualKey && other.m_lngModifiers == item.m_lngModifiers)
            return {kHotkeyEditFailure, L"该热键组合已存在", HotkeyEditField::Hotkey};
    }
    return HotkeyEditVerdict();
}

}  // namespace Velmora
