// The texts the festival list shows and indexes for one entry.
#pragma once
#include <string>

#include "FestaListEntry.h"

namespace Dialogs {

// The list line: "[农历]08月15日 中秋", "[阳历]05月第2个 星期日 母亲节"; the name only, never the detail.
std::wstring GetFestaListText(const FestaListEntry& entry);
// The index text: the date's written forms, the name and (when not empty) the detail, one line
// each, every line ended by CR LF.
std::wstring GetFestaIndexText(const FestaListEntry& entry);
// "日一二三四五六"[weekday]; an empty text outside 0-6.
std::wstring WeekdayText(uint8_t weekday);
// The name as the core keeps it for its rules: CR, LF, blank, NUL and TAB removed everywhere.
std::wstring StripFestaBlanks(const std::wstring& text);

}  // namespace Dialogs
