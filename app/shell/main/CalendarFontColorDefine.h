// The month view's fonts and colours: the colour table (built-in defaults until the first
// display status) and the record's fonts and colours set on the labels of frmMain.
#pragma once
#include "ActionStructs.h"
#include "FontColors.h"

namespace Velmora {

void InitFontColorDefaults();
const CalendarFontColors& FontColorTable();
// ApplyFontColorDesc on the display status's record.
void ApplyFontColors(const CoreClient::DisplayStatus& status);
// The record into the table and onto the labels: a property one label refuses is logged and the
// others are still set; an empty font name keeps the labels' current one.
void ApplyFontColorDesc(const CoreClient::FontColorDesc& desc);

}  // namespace Velmora
