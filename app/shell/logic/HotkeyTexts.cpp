/*
 * Composes the words shown for hotkeys: key combinations, action names, list rows and conflict
 * messages. Combinations are built from modifier prefixes plus a key name, and actions are looked
 * up in a fixed table. The program action is handled apart because its text depends on its
 * parameters, with the file name supplied by a callback. Unknown keys and actions get a fallback
 * text instead of an error.
 */
#include "HotkeyTexts.h"

#include <cstddef>

#include "HotkeyEditRules.h"
#include "TextTrim.h"
#include "common/ActionCodes.h"

namespace Velmora {
namespace {

// Names are not unique: 91 and 92 are both "Win", 18 and 93 both "Menu". A name therefore cannot
// be turned back into its key.
struct KeyName {
    uint32_t key;
    const wchar_t* name;
};

// The keys that have no character or F-number of their own.
const KeyName kKeyNames[] = {
    {1, L"LButton"},      {2, L"RButton"},   {3, L"Cancel"},   {4, L"MButton"},    {8, L"BackSpace"},
    {9, L"Tab"},          {12, L"Clear"},    {13, L"Return"},  {16, L"Shift"},     {17, L"Ctrl"},
    {18, L"Menu"},        {19, L"Pause"},    {20, L"Capital"}, {27, L"Esc"},       {32, L"Space"},
    {33, L"PageUp"},      {34, L"PageDown"}, {35, L"End"},     {36, L"Home"},      {37, L"Left"},
    {38, L"Up"},          {39, L"Right"},    {40, L"Down"},    {41, L"Select"},    {42, L"PrintScreen"},
    {43, L"Execute"},     {44, L"Snapshot"}, {45, L"Insert"},  {46, L"Del"},       {47, L"Help"},
    {91, L"Win"},         {92, L"Win"},      {93, L"Menu"},    {106, L"'*'"},      {107, L"'+'"},
    {108, L"Enter"},      {109, L"'-'"},     {110, L"'.'"},    {111, L"'/'"},      {144, L"NumLock"},
    {145, L"ScrollLock"}, {186, L"':'"},     {187, L"'+'"},    {188, L"'<'"},      {189, L"'-'"},
    {190, L"'>'"},        {191, L"'?'"},     {192, L"'~'"},    {219, L"'{'"},      {220, L"'\\'"},
    {221, L"'}'"},        {222, L"'\" '"},
};

// With wholeReason false the message is kCannotByHotkey followed by reason; with true, reason
// stands alone.
struct ActionText {
    uint32_t action;
    const wchar_t* name;
    const wchar_t* reason;  // what follows kCannotByHotkey, unless the whole reason is given
    bool wholeReason;
};

const wchar_t kCannotByHotkey[] = L"本次启动将无法通过该热键";

// RunProgram has no row here, so callers must treat it before they search the table.
const ActionText kActionTexts[] = {
    {Calendar::TempUnlock, L"临时解锁", L"本次启动将可能无法进入锁定状态", true},
    {Calendar::ShrinkCalendar, L"缩小月历窗口", L"缩小月历窗口", false},
    {Calendar::EnlargeCalendar, L"放大月历窗口", L"放大月历窗口", false},
    {Calendar::ResetCalendarSize, L"重置月历窗口大小", L"重置月历窗口大小", false},
    {Calendar::JumpToDate, L"跳转", L"跳转", false},
    {Calendar::ShowToday, L"当前日期", L"显示当前日期", false},
    {Calendar::PrevMonth, L"上一月", L"显示上一月", false},
    {Calendar::NextMonth, L"下一月", L"显示下一月", false},
    {Calendar::PrevYear, L"上一年", L"显示上一年", false},
    {Calendar::NextYear, L"下一年", L"显示下一年", false},
    {Calendar::ToggleLock, L"快速锁定/解锁", L"进行快速锁定/解锁", false},
    {Calendar::PowerShutdown, L"关机", L"关闭计算机", false},
    {Calendar::PowerRestart, L"重启", L"重启计算机", false},
    {Calendar::PowerStandby, L"待机", L"触发待机", false},
    {Calendar::PowerHibernate, L"休眠", L"触发休眠", false},
};

// The pointer leads into the static table and stays valid; null means the action has no row, which
// callers must test for.
const ActionText* FindActionText(uint32_t action) {
    for (const ActionText& text : kActionTexts)
        if (text.action == action) return &text;
    return nullptr;
}

// The program's file name between double quotation marks; the program path itself when the
// core cannot name it.
std::wstring QuotedProgramName(const std::wstring& program, const FileNameOf& fileNameOf) {
    std::wstring name;
    // A failed call may have left something in name, so the path overwrites it.
    if (!fileNameOf || !fileNameOf(program, name)) name = program;
    return L"\"" + name + L"\"";
}

std::wstring ProgramOf(const std::wstring& parameters) {
    std::wstring program, arguments;
    // The split is shared with the editor, so both agree on where the program ends; the arguments
    // are dropped here.
    SplitExternFileParam(CoreClient::TrimSpaces(parameters), program, arguments);
    return program;
}

}  // namespace

std::wstring GetModifiersText(uint32_t modifiers) {
    std::wstring text;
    // The order is fixed whatever order the keys were pressed in: modifiers 6 give "Shift + Ctrl +
    // ". Each prefix ends in " + " so that a key name can follow directly.
    if (modifiers & 4) text += L"Shift + ";
    if (modifiers & 2) text += L"Ctrl + ";
    if (modifiers & 1) text += L"Alt + ";
    return text;
}

std::wstring GetKeyName(uint32_t virtualKey) {
    // Virtual-key codes of digits and capital letters equal their character codes, so 65 is simply
    // "A".
    if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z'))
        return std::wstring(1, static_cast<wchar_t>(virtualKey));
    // 112 gives F1 and 127 gives F16; higher codes fall through to "Unknown".
    if (virtualKey >= 112 && virtualKey <= 127) return L"F" + std::to_wstring(virtualKey - 111);
    // The number pad's digits look like those of the main row: 98 gives "2", as 50 does.
    if (virtualKey >= 96 && virtualKey <= 105) return std::wstring(1, static_cast<wchar_t>(L'0' + virtualKey - 96));
    for (const KeyName& entry : kKeyNames)
        if (entry.key == virtualKey) return entry.name;
    return L"Unknown";
}

std::wstring GetHotkeyText(uint32_t modifiers, uint32_t virtualKey) {
    return GetModifiersText(modifiers) + GetKeyName(virtualKey);
}

std::wstring GetHotkeyActionName(uint32_t action, const std::wstring& parameters, const FileNameOf& fileNameOf) {
    if (action == Calendar::RunProgram) {
        std::wstring program = ProgramOf(parameters);
        if (program.empty()) return L"打开外部程序";
        return L"打开" + QuotedProgramName(program, fileNameOf);
    }
    const ActionText* text = FindActionText(action);
    return text ? text->name : L"未知功能";
}

std::wstring GetHotkeyItemText(const HotkeyListItem& item, const FileNameOf& fileNameOf) {
    const CoreClient::HotkeyRow& row = item.row;
    // Only kFalse marks the row; any other value counts as valid.
    std::wstring text = item.valid == CoreClient::kFalse ? L"<无效> " : L"";
    // An invalid PrevMonth row with modifiers 2 and key 116 reads "<无效> 上一月 Ctrl + F5".
    return text + GetHotkeyActionName(static_cast<uint32_t>(row.m_lngActionCode), row.m_strParameters, fileNameOf) +
           L" " +
           GetHotkeyText(static_cast<uint32_t>(row.m_lngModifiers), static_cast<uint32_t>(row.m_lngVirtualKey));
}

std::wstring GetHotkeyConflictReason(uint32_t action, const std::wstring& parameters, const FileNameOf& fileNameOf) {
    if (action == Calendar::RunProgram)
        return std::wstring(kCannotByHotkey) + L"打开" + QuotedProgramName(ProgramOf(parameters), fileNameOf);
    const ActionText* text = FindActionText(action);
    if (!text) return L"本次启动将无法使用";
    // TempUnlock returns its sentence as it stands, while PrevMonth becomes "本次启动将无法通过该热键显示上一月".
    return text->wholeReason ? std::wstring(text->reason) : std::wstring(kCannotByHotkey) + text->reason;
}

std::wstring GetHotkeyConflictLine(uint32_t modifiers, uint32_t virtualKey, uint32_t action,
                                   const std::wstring& parameters, const FileNameOf& fileNameOf) {
    // Modifiers 3 with key 84 and ShowToday give "Ctrl + Alt + T 本次启动将无法通过该热键显示当前日期".
    return GetHotkeyText(modifiers, virtualKey) + L" " + GetHotkeyConflictReason(action, parameters, fileNameOf);
}

}  // namespace Velmora
