// What the festival list's search box receives when it is opened from the popup menu: the
// clicked day as the festival list writes dates, from the day-number half as a Gregorian date,
// from the information half as the lunar date of that day.
#pragma once
#include <cstdint>
#include <string>

namespace Velmora {

// The menu date: all zeros when no day cell was hit.
struct MenuDate {
    int32_t year;
    uint8_t month;
    uint8_t day;
    bool infoHalf;
};

struct LunarDay {
    bool known;  // false when the conversion failed
    bool leapMonth;
    uint8_t month;
    uint8_t day;
};

// False when year, month or day is 0: then the search box is left as it is.
bool HasMenuDay(const MenuDate& date);
// "阳历5月1日", or "农历闰4月15日"; empty for the information half when the lunar date is unknown.
std::wstring FestaSearchText(const MenuDate& date, const LunarDay& lunar);

}  // namespace Velmora
