// What the overlay asks of the month view: its steps, today's month, the shown month, a cell's
// day and a date's info text.
#pragma once
#include <cstdint>
#include <string>

#include "CtrlPanelInput.h"

namespace Velmora {

// Carries out a step, today's month or the default width; nothing for the other commands.
void RunMonthCommand(PanelCommand command);
void GetShownMonthOfView(int32_t& year, uint8_t& month);
// The day a cell shows; false for an empty cell.
bool GetCellDayOfView(int cell, int& day);
// GetDateInfoText: status 0 and the text of the date.
uint32_t GetDateInfoTextOfView(int32_t year, uint8_t month, uint8_t day, std::wstring& text);

}  // namespace Velmora
