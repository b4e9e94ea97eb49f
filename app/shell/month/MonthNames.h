// The name tables of the month view, reused by the date info text and the festival dialogs.
// Each table is one text of fixed-width entries; a value outside a table's range comes back
// as its decimal text, so that a damaged answer shows as a number instead of a wrong name.
#pragma once
#include <cstdint>
#include <string>

namespace MonthView {

// 1..12: "一" .. "十二", with "闰" in front for a leap month (no "月": callers add it).
std::wstring LunarMonthText(int month, bool leap);
// 1..30: "初一" .. "三十".
std::wstring LunarDayText(int day);
// "出梅" on the season's last day, "入梅" on its first.
std::wstring BaiuText(bool last);
// 1..3: "头伏", "中伏", "末伏".
std::wstring HotSeasonText(int period);
// The wire's term codes 1..24: 1 is "立春", 24 is "大寒".
std::wstring SolarTermText(int term);
// 1..9: "一九" .. "九九".
std::wstring Day9PeriodText(int nine);
// 0..6, 0 is Sunday: "日" .. "六".
std::wstring WeekdayText(int weekday);

}  // namespace MonthView
