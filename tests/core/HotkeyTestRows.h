// A hotkey row in one line, for the hotkey tests.
#pragma once
#include <string>

#include "common/WireRows.h"

inline Calendar::HotkeyRow Row(uint32_t key, uint32_t shift, uint32_t action, const std::string& params = "") {
    Calendar::HotkeyRow row;
    row.virtualKey = key;
    row.modifiers = shift;
    row.action = action;
    row.parameters = params;
    return row;
}
