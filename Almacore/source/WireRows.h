// Rows of the action protocol that more than one service hands around.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Calendar {

struct HotkeyRow {
    uint32_t virtualKey = 0;
    uint32_t modifiers = 0;  // 1 Alt, 2 Ctrl, 4 Shift
    uint32_t action = 0;     // HotkeyActionCode
    std::string parameters;
};

struct HotkeyFailRow {
    HotkeyRow row;
    uint32_t status = 0;
};

typedef std::vector<HotkeyRow> HotkeyRows;
typedef std::vector<HotkeyFailRow> HotkeyFailRows;

}  // namespace Calendar
