/*
 * Turns a hotkey's modifier bits, virtual key, action code and parameters into Chinese text in GBK
 * bytes. GetHotkeyConflictLine joins the key text to a reason, while GetHotkeyActionName names the
 * action alone. Action codes are looked up in a fixed table, except for the run-program action:
 * its parameters are split at the bar, and the caller's callback supplies the file name. Nothing
 * is kept between calls, and an unknown code yields a fallback text instead of an error.
 */
#include "HotkeyTexts.h"

#include <cstddef>

namespace Velmora {
namespace {

// It has no row in kActionTexts, so both callers test for it before the lookup; otherwise it would
// come out as an unknown action.
const uint32_t kRunProgram = 1011;  // the one action whose name carries its parameters

struct KeyName {
    uint32_t key;
    const char* name;
};

// The keys that have no character or F-number of their own.
const KeyName kKeyNames[] = {
    {1, "LButton"},     {2, "RButton"},       {3, "Cancel"},     {4, "MButton"},    {8, "BackSpace"},
    {9, "Tab"},         {12, "Clear"},        {13, "Return"},    {16, "Shift"},     {17, "Ctrl"},
    {18, "Menu"},       {19, "Pause"},        {20, "Capital"},   {27, "Esc"},       {32, "Space"},
    {33, "PageUp"},     {34, "PageDown"},     {35, "End"},       {36, "Home"},      {37, "Left"},
    {38, "Up"},         {39, "Right"},        {40, "Down"},      {41, "Select"},    {42, "PrintScreen"},
    {43, "Execute"},    {44, "Snapshot"},     {45, "Insert"},    {46, "Del"},       {47, "Help"},
    {91, "Win"},        {92, "Win"},          {93, "Menu"},      {106, "'*'"},      {107, "'+'"},
    {108, "Enter"},     {109, "'-'"},         {110, "'.'"},      {111, "'/'"},      {144, "NumLock"},
    {145, "ScrollLock"}, {186, "':'"},        {187, "'+'"},      {188, "'<'"},      {189, "'-'"},
    {190, "'>'"},       {191, "'?'"},         {192, "'~'"},      {219, "'{'"},      {220, "'\\'"},
    {221, "'}'"},       {222, "'\" '"},
};

// In each row one of reasonTail and reason is set and the other is null. GetHotkeyConflictReason
// adds reasonTail unchecked when reason is null, so a row with both null would build a string from
// a null pointer.
struct ActionText {
    uint32_t action;
    const char* name;
    const char* reasonTail;  // follows kCannotByHotkey, unless the reason stands alone
    const char* reason;
};

const char kCannotByHotkey[] = "\xb1\xbe\xb4\xce\xc6\xf4\xb6\xaf\xbd\xab\xce\xde\xb7\xa8\xcd\xa8\xb9\xfd\xb8\xc3\xc8\xc8\xbc\xfc";  // 本次启动将无法通过该热键
const char kOpen[] = "\xb4\xf2\xbf\xaa";                                   // 打开
const char kOpenExternal[] = "\xb4\xf2\xbf\xaa\xcd\xe2\xb2\xbf\xb3\xcc\xd0\xf2";  // 打开外部程序
const char kUnknownAction[] = "\xce\xb4\xd6\xaa\xb9\xa6\xc4\xdc";          // 未知功能
const char kCannotUse[] = "\xb1\xbe\xb4\xce\xc6\xf4\xb6\xaf\xbd\xab\xce\xde\xb7\xa8\xca\xb9\xd3\xc3";  // 本次启动将无法使用

const ActionText kActionTexts[] = {
    {1000, "\xc1\xd9\xca\xb1\xbd\xe2\xcb\xf8",  // 临时解锁
     nullptr,
     "\xb1\xbe\xb4\xce\xc6\xf4\xb6\xaf\xbd\xab\xbf\xc9\xc4\xdc\xce\xde\xb7\xa8\xbd\xf8\xc8\xeb\xcb\xf8\xb6\xa8\xd7\xb4\xcc\xac"},  // 本次启动将可能无法进入锁定状态
    {1001, "\xcb\xf5\xd0\xa1\xd4\xc2\xc0\xfa\xb4\xb0\xbf\xda",  // 缩小月历窗口
     "\xcb\xf5\xd0\xa1\xd4\xc2\xc0\xfa\xb4\xb0\xbf\xda", nullptr},  // 缩小月历窗口
    {1002, "\xb7\xc5\xb4\xf3\xd4\xc2\xc0\xfa\xb4\xb0\xbf\xda",  // 放大月历窗口
     "\xb7\xc5\xb4\xf3\xd4\xc2\xc0\xfa\xb4\xb0\xbf\xda", nullptr},  // 放大月历窗口
    {1003, "\xd6\xd8\xd6\xc3\xd4\xc2\xc0\xfa\xb4\xb0\xbf\xda\xb4\xf3\xd0\xa1",  // 重置月历窗口大小
     "\xd6\xd8\xd6\xc3\xd4\xc2\xc0\xfa\xb4\xb0\xbf\xda\xb4\xf3\xd0\xa1", nullptr},  // 重置月历窗口大小
    {1004, "\xcc\xf8\xd7\xaa", "\xcc\xf8\xd7\xaa", nullptr},  // 跳转
    {1005, "\xb5\xb1\xc7\xb0\xc8\xd5\xc6\xda",  // 当前日期
     "\xcf\xd4\xca\xbe\xb5\xb1\xc7\xb0\xc8\xd5\xc6\xda", nullptr},  // 显示当前日期
    {1006, "\xc9\xcf\xd2\xbb\xd4\xc2", "\xcf\xd4\xca\xbe\xc9\xcf\xd2\xbb\xd4\xc2", nullptr},  // 上一月, 显示上一月
    {1007, "\xcf\xc2\xd2\xbb\xd4\xc2", "\xcf\xd4\xca\xbe\xcf\xc2\xd2\xbb\xd4\xc2", nullptr},  // 下一月, 显示下一月
    {1008, "\xc9\xcf\xd2\xbb\xc4\xea", "\xcf\xd4\xca\xbe\xc9\xcf\xd2\xbb\xc4\xea", nullptr},  // 上一年, 显示上一年
    {1009, "\xcf\xc2\xd2\xbb\xc4\xea", "\xcf\xd4\xca\xbe\xcf\xc2\xd2\xbb\xc4\xea", nullptr},  // 下一年, 显示下一年
    {1010, "\xbf\xec\xcb\xd9\xcb\xf8\xb6\xa8/\xbd\xe2\xcb\xf8",  // 快速锁定/解锁
     "\xbd\xf8\xd0\xd0\xbf\xec\xcb\xd9\xcb\xf8\xb6\xa8/\xbd\xe2\xcb\xf8", nullptr},  // 进行快速锁定/解锁
    {1012, "\xb9\xd8\xbb\xfa", "\xb9\xd8\xb1\xd5\xbc\xc6\xcb\xe3\xbb\xfa", nullptr},  // 关机, 关闭计算机
    {1013, "\xd6\xd8\xc6\xf4", "\xd6\xd8\xc6\xf4\xbc\xc6\xcb\xe3\xbb\xfa", nullptr},  // 重启, 重启计算机
    {1014, "\xb4\xfd\xbb\xfa", "\xb4\xa5\xb7\xa2\xb4\xfd\xbb\xfa", nullptr},  // 待机, 触发待机
    {1015, "\xd0\xdd\xc3\xdf", "\xb4\xa5\xb7\xa2\xd0\xdd\xc3\xdf", nullptr},  // 休眠, 触发休眠
};

// Null means the code has no row; each caller then puts in its own fallback text.
const ActionText* FindActionText(uint32_t action) {
    for (const ActionText& text : kActionTexts)
        if (text.action == action) return &text;
    return nullptr;
}

std::string TrimBlanks(const std::string& text) {
    size_t first = text.find_first_not_of(' ');
    // For an empty or all-blank text substr would get npos as its start and throw.
    if (first == std::string::npos) return std::string();
    // For "  ab " first is 2 and the last non-blank is at 3, so 3 - 2 + 1 = 2 characters are kept.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The program's file name between double quotation marks; the program path itself when the
// core cannot name it.
std::string QuotedProgramName(const std::string& parameters, const FileNameOf& fileNameOf) {
    std::string program, arguments, name;
    SplitExternFileParam(TrimBlanks(parameters), program, arguments);
    // Calling an empty std::function would throw, so that is tested first. When the callback
    // returns false, whatever it left in name is overwritten.
    if (!fileNameOf || !fileNameOf(program, name)) name = program;
    return "\"" + name + "\"";
}

}  // namespace

// Only the first bar divides: " a.exe | -x|y" gives the program "a.exe" and the arguments " -x|y",
// with their blanks and later bars kept. program is written before arguments is cut from
// parameters, so those two must not be the same string object.
void SplitExternFileParam(const std::string& parameters, std::string& program, std::string& arguments) {
    size_t bar = parameters.find('|');
    if (bar == std::string::npos) {
        program = TrimBlanks(parameters);
        arguments.clear();
        return;
    }
    program = TrimBlanks(parameters.substr(0, bar));
    arguments = parameters.substr(bar + 1);
}

// The order is fixed: 3 gives "Ctrl + Alt + ". Each part brings its own " + ", so a key name can
// follow directly, and 0 gives an empty text.
std::string GetModifiersText(uint32_t modifiers) {
    std::string text;
    if (modifiers & 4) text += "Shift + ";
    if (modifiers & 2) text += "Ctrl + ";
    if (modifiers & 1) text += "Alt + ";
    return text;
}

// Expects a virtual-key code, not a character: 'a' is 97, which falls in the keypad range and
// gives "1".
std::string GetKeyName(uint32_t virtualKey) {
    if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z'))
        return std::string(1, static_cast<char>(virtualKey));
    // 112 gives "F1" and 123 gives "F12".
    if (virtualKey >= 112 && virtualKey <= 127) return "F" + std::to_string(virtualKey - 111);
    // 101 gives '0' + 5, so a keypad digit reads the same as its twin in the top row.
    if (virtualKey >= 96 && virtualKey <= 105) return std::string(1, static_cast<char>('0' + virtualKey - 96));
    for (const KeyName& entry : kKeyNames)
        if (entry.key == virtualKey) return entry.name;
    return "Unknown";
}

std::string GetHotkeyText(uint32_t modifiers, uint32_t virtualKey) {
    return GetModifiersText(modifiers) + GetKeyName(virtualKey);
}

std::string GetHotkeyActionName(uint32_t action, const std::string& parameters, const FileNameOf& fileNameOf) {
    if (action == kRunProgram) {
        std::string program, arguments;
        SplitExternFileParam(TrimBlanks(parameters), program, arguments);
        // With no program there is nothing to quote, so the general text is used.
        if (program.empty()) return kOpenExternal;
        return kOpen + QuotedProgramName(parameters, fileNameOf);
    }
    const ActionText* text = FindActionText(action);
    return text ? text->name : kUnknownAction;
}

std::string GetHotkeyConflictReason(uint32_t action, const std::string& parameters, const FileNameOf& fileNameOf) {
    if (action == kRunProgram) return std::string(kCannotByHotkey) + kOpen + QuotedProgramName(parameters, fileNameOf);
    const ActionText* text = FindActionText(action);
    if (!text) return kCannotUse;
    // A reason of its own replaces the whole sentence; otherwise the tail completes the common
    // beginning.
    return text->reason ? text->reason : std::string(kCannotByHotkey) + text->reasonTail;
}

// Modifiers 3 and key 68 give "Ctrl + Alt + D", then a blank and the reason.
std::string GetHotkeyConflictLine(uint32_t modifiers, uint32_t virtualKey, uint32_t action,
                                  const std::string& parameters, const FileNameOf& fileNameOf) {
    return GetHotkeyText(modifiers, virtualKey) + " " + GetHotkeyConflictReason(action, parameters, fileNameOf);
}

}  // namespace Velmora
