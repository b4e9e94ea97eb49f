#include "MonthNames.h"

#include "TextTrim.h"

namespace MonthView {
namespace {

// The entry of `value` in a table of `width`-character entries starting at `lowest`.
std::wstring Entry(const wchar_t* table, int lowest, int highest, int width, int value) {
    if (value < lowest || value > highest) return std::to_wstring(value);
    return std::wstring(table + (value - lowest) * width, width);
}

// One-character month names are padded with a space to the table's width of two.
const wchar_t kLunarMonths[] = L" 一 二 三 四 五 六 七 八 九 十十一十二";
const wchar_t kLunarDays[] =
    L"初一初二初三初四初五初六初七初八初九初十十一十二十三十四十五十六十七十八十九二十"
    L"廿一廿二廿三廿四廿五廿六廿七廿八廿九三十";
const wchar_t kHotSeasons[] = L"头伏中伏末伏";
const wchar_t kSolarTerms[] =
    L"立春雨水惊蛰春分清明谷雨立夏小满芒种夏至小暑大暑立秋处暑白露秋分寒露霜降立冬小雪大雪冬至小寒大寒";
const wchar_t kDay9Periods[] = L"一九二九三九四九五九六九七九八九九九";
const wchar_t kWeekdays[] = L"日一二三四五六";

}  // namespace

std::wstring LunarMonthText(int month, bool leap) {
    std::wstring name = CoreClient::TrimSpaces(Entry(kLunarMonths, 1, 12, 2, month));
    return leap ? L"闰" + name : name;
}

std::wstring LunarDayText(int day) { return Entry(kLunarDays, 1, 30, 2, day); }
std::wstring BaiuText(bool last) { return last ? L"出梅" : L"入梅"; }
std::wstring HotSeasonText(int period) { return Entry(kHotSeasons, 1, 3, 2, period); }
std::wstring SolarTermText(int term) { return Entry(kSolarTerms, 1, 24, 2, term); }
std::wstring Day9PeriodText(int nine) { return Entry(kDay9Periods, 1, 9, 2, nine); }
std::wstring WeekdayText(int weekday) { return Entry(kWeekdays, 0, 6, 1, weekday); }

}  // namespace MonthView
