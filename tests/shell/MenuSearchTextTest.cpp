// The festival list's search text for the day the menu was opened on.
#include <gtest/gtest.h>

#include "MenuSearchText.h"

using namespace Velmora;

TEST(MenuSearchText, DayHalfAndInfoHalf) {
    // The last flag of the date chooses the calendar. When it is set, the text depends on the
    // lunar day, and a lunar day whose first flag is false gives an empty text, not the solar
    // date.
    struct Case {
        MenuDate date;
        LunarDay lunar;
        const wchar_t* text;
    } cases[] = {
        {{2026, 5, 1, false}, {true, false, 3, 15}, L"阳历5月1日"},
        {{2026, 12, 31, false}, {false, false, 0, 0}, L"阳历12月31日"},
        {{2020, 6, 6, true}, {true, true, 4, 15}, L"农历闰4月15日"},
        {{2026, 2, 17, true}, {true, false, 1, 1}, L"农历1月1日"},
        {{2026, 2, 17, true}, {false, false, 0, 0}, L""},
    };
    for (const Case& c : cases) EXPECT_EQ(std::wstring(c.text), FestaSearchText(c.date, c.lunar));
}

TEST(MenuSearchText, AnEmptyCellHasNoDay) {
    // Month and day must both be nonzero, and either one at 0 is enough to mean no day, whichever
    // half was chosen.
    EXPECT_TRUE(HasMenuDay({2026, 5, 1, false}));
    EXPECT_FALSE(HasMenuDay({0, 0, 0, false}));
    EXPECT_FALSE(HasMenuDay({2026, 5, 0, true}));
    EXPECT_FALSE(HasMenuDay({2026, 0, 1, false}));
}
