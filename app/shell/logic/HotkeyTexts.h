// The texts that name a hotkey, its action and why it could not be registered. Shared by the
// start-up warning, the hotkey page, the hotkey editor and the lock hint.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "HotkeyListItem.h"

namespace Velmora {

// The last component of a program path as the core's GetPathFileName gives it (the folder
// before a trailing separator); false when the core cannot name it.
typedef std::function<bool(const std::wstring& path, std::wstring& fileName)> FileNameOf;

// "Shift + ", "Ctrl + ", "Alt + " for the modifier bits 4, 2, 1, in that order.
std::wstring GetModifiersText(uint32_t modifiers);
// "A", "F5", "Left", … ; "Unknown" for a code outside the table.
std::wstring GetKeyName(uint32_t virtualKey);
// The modifier prefixes, then the key name: "Shift + Ctrl + Alt + Z".
std::wstring GetHotkeyText(uint32_t modifiers, uint32_t virtualKey);
// The action's name on the hotkey page: 上一月, 打开"a.exe", 未知功能, …
std::wstring GetHotkeyActionName(uint32_t action, const std::wstring& parameters, const FileNameOf& fileNameOf);
// A row of the hotkey page: "<无效> " when it is invalid, then the action's name, a blank and
// the hotkey text: 上一月 Alt + Left.
std::wstring GetHotkeyItemText(const HotkeyListItem& item, const FileNameOf& fileNameOf);
// What the user loses this run because the hotkey is taken by another program.
std::wstring GetHotkeyConflictReason(uint32_t action, const std::wstring& parameters, const FileNameOf& fileNameOf);
// The hotkey text, a blank and the reason: "Alt + Z 本次启动将可能无法进入锁定状态".
std::wstring GetHotkeyConflictLine(uint32_t modifiers, uint32_t virtualKey, uint32_t action,
                                   const std::wstring& parameters, const FileNameOf& fileNameOf);

}  // namespace Velmora
