// The month view of the main window: today's month at start, the steps of the hotkeys (and
// later of the overlay and the menu), the date change and the info text of a date.
#pragma once
#include <cstdint>
#include <string>

#include "ActionStructs.h"
#include "MonthGrid.h"

namespace Velmora {

// The grid over frmMain's labels (one for the run).
MonthView::MonthGrid& MainMonthGrid();

// The year range and the colours the start-up read; the enable list (start-up step 18).
void InitMonthView(int32_t firstYear, int32_t lastYear, const CoreClient::FontColorDesc& colors);
void ApplyFestaEnableList(const CoreClient::DisplayStatus& status);
bool IsInfoTypeEnabled(int type);

// Each step also restarts the festival-flush timer; ShowMonth (the jump dialog's) does not.
void DrawMonth(int32_t year, int month);
void RedrawMonthView(bool today);
void ShowPrevMonth();
void ShowNextMonth();
void ShowPrevYear();
void ShowNextYear();
void ShowMonth(int32_t year, int month);
void GetShownMonth(int32_t& year, uint8_t& month);
bool IsTodayShown();
CoreClient::ClientStatus GetCellDay(int cell, int& day);
// The core's date-change event: the month holding the old today gives way to today's.
void HandleDateChanged();

// The info tip's text for a date, with the stem-branch name of the clock's current hour.
CoreClient::ClientStatus GetDateInfoText(int32_t year, uint8_t month, uint8_t day, std::wstring& text);

}  // namespace Velmora
