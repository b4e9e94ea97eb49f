/*
 * Turns a clicked day into search text from its own month and day or from the lunar ones supplied;
 * zeros are not caught while building, so HasMenuDay has to be asked first.
 */
#include "MenuSearchText.h"

namespace Velmora {

bool HasMenuDay(const MenuDate& date) { return date.year != 0 && date.month != 0 && date.day != 0; }

std::wstring FestaSearchText(const MenuDate& date, const LunarDay& lunar) {
    if (!date.infoHalf) return L"阳历" + std::to_wstring(date.month) + L"月" + std::to_wstring(date.day) + L"日";
    if (!lunar.known) return std::wstring();
    return std::wstring(L"农历") + (lunar.leapMonth ? L"闰" : L"") + std::to_wstring(lunar.month) + L"月" +
           std::to_wstring(lunar.day) + L"日";
}

}  // namespace Velmora
