// The text of the info tip for one date: everything the calendar knows about it, from thirteen
// requests to the core.
#pragma once
#include <cstdint>
#include <string>

#include "ActionStructs.h"

namespace MonthView {

// Status 0 and the text, or the status of the first request that failed (the text is then to
// be ignored). A day without festivals (3041) is no failure. `hour` (0..23) is the hour of the
// local clock when the tip is built, whatever date it is for.
CoreClient::ClientStatus BuildDateInfoText(int32_t year, uint8_t month, uint8_t day, uint8_t hour, std::wstring& text);

}  // namespace MonthView
