// The colour table, the red–blue swap, the key-colour nudge and the font-name clamp.
#include <gtest/gtest.h>

#include "FontColors.h"

using namespace Velmora;

// Checks how colours stored by the core become the ones the calendar draws with, and how font
// names are shortened. The core keeps red in the high byte of the three, GDI in the low one, so
// SwapRedBlue converts between them. ToDisplayColor adds a nudge away from the key colour, and
// FontColorsFromDesc applies it to a whole description.
TEST(FontColors, DefaultsAreTheShippedDesignInGdiOrder) {
    const CalendarFontColors table = DefaultFontColors();
    EXPECT_TRUE(table.m_blShowShd);
    struct Case {
        // A pointer to member lets one loop check all fifteen colours, with each row naming its
        // field.
        uint32_t CalendarFontColors::*colour;
        uint32_t gdi;
        uint32_t core;  // the same colour as the core stores it
    };
    const Case cases[] = {
        {&CalendarFontColors::m_dwBkgColor, 0x808080, 0x808080},
        {&CalendarFontColors::m_dwYearMonthColor, 0xDFFFFF, 0xFFFFDF},
        {&CalendarFontColors::m_dwDateColor, 0xDFFFFF, 0xFFFFDF},
        {&CalendarFontColors::m_dwDateShdColor, 0x000000, 0x000000},
        {&CalendarFontColors::m_dwWeedendDateColor, 0xDFFFFF, 0xFFFFDF},
        {&CalendarFontColors::m_dwWeekendDateShdColor, 0x0000FF, 0xFF0000},
        {&CalendarFontColors::m_dwLunarMonthColor, 0x80FF80, 0x80FF80},
        {&CalendarFontColors::m_dwDay9PeriodColor, 0xFFFFC0, 0xC0FFFF},
        {&CalendarFontColors::m_dwBaiuColor, 0xC0C000, 0x00C0C0},
        {&CalendarFontColors::m_dwHotSeasonColor, 0x0000C0, 0xC00000},
        {&CalendarFontColors::m_dwSolarTermColor, 0x80C0FF, 0xFFC080},
        {&CalendarFontColors::m_dwSolarFestivalColor, 0x00C0C0, 0xC0C000},
        {&CalendarFontColors::m_dwLunarFestivalColor, 0x8080FF, 0xFF8080},
        {&CalendarFontColors::m_dwCurDayColor, 0xFFFFFF, 0xFFFFFF},
        {&CalendarFontColors::m_dwCurDayBkgColor, 0x0000FF, 0xFF0000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.gdi, table.*c.colour);
        // Ties the two columns together: 0xFFFFDF in the core's order must give 0xDFFFFF, while a
        // grey such as 0x808080 stays as it is.
        EXPECT_EQ(c.gdi, SwapRedBlue(c.core));
    }
}

TEST(FontColors, SwapRedBlueExchangesBytesZeroAndTwoAndDropsTheTop) {
    struct Case {
        uint32_t in, out;
    };
    const Case cases[] = {
        {0x00112233, 0x00332211}, {0x8000000F, 0x000F0000}, {0xFFFFFFFF, 0x00FFFFFF},
        {0x00000000, 0x00000000}, {0x0000FF00, 0x0000FF00}, {0x12000001, 0x00010000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.out, SwapRedBlue(c.in)) << std::hex << c.in;
        // Swapping twice restores the lower three bytes but not the top one: 0x8000000F becomes
        // 0x000F0000 and then 0x0000000F.
        EXPECT_EQ(c.in & 0x00FFFFFF, SwapRedBlue(SwapRedBlue(c.in))) << std::hex << c.in;
    }
}

TEST(FontColors, ToDisplayColorNudgesOnlyASwappedKeyColour) {
    struct Case {
        uint32_t core, shown;
    };
    const Case cases[] = {
        {0x00969696, 0x969697},  // swapped, then nudged
        {0x00979696, 0x969697},  // by the swap alone
        {0x00969697, 0x979696},
        {0xFF969696, 0x969697},  // the top byte goes first
        {0x00FF0000, 0x0000FF},
        {0x00000000, 0x000000},
    };
    // The comparison with the key colour comes after the swap. 0x969696 is unchanged by the swap
    // and gets 1 added to its low byte, while 0x979696 arrives at the same 0x969697 by the swap
    // alone and is not nudged again.
    for (const Case& c : cases) EXPECT_EQ(c.shown, ToDisplayColor(c.core)) << std::hex << c.core;
}

TEST(FontColors, ClampFontNameCutsOnlyNamesLongerThan31TrimmedCharacters) {
    // 31 characters are the most a GDI LOGFONT face name holds, as its 32nd place is for the
    // terminating zero.
    const std::wstring name31 = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcde";
    ASSERT_EQ(31u, name31.size());
    const std::wstring name40 = L"0123456789012345678901234567 89abcdefghi";
    ASSERT_EQ(40u, name40.size());
    struct Case {
        std::wstring in, out;
    };
    const Case cases[] = {
        {L"", L""},
        {L"  ", L"  "},
        {L" Arial ", L" Arial "},  // unchanged, blanks included
        {name31, name31},
        {L"  " + name31 + L"   ", L"  " + name31 + L"   "},
        {name31 + L"f", name31},
        {L"   " + name40, L"0123456789012345678901234567 89"},
        // characters 4 to 34 of a 40-character name with three leading blanks, trimmed again
        {L"   0123456789012345678901234567    ab", L"0123456789012345678901234567"},
        {L"\u5B8B\u4F53", L"\u5B8B\u4F53"},
    };
    // The length is measured without outer blanks, but a name that fits comes back untouched. In
    // the row ending in "ab", 34 trimmed characters are cut to 31, which leaves 28 digits and
    // three blanks, and the second trim removes those blanks.
    for (const Case& c : cases) EXPECT_EQ(c.out, ClampFontName(c.in)) << c.in.size();
}

TEST(FontColors, ADescMakesTheTableThroughToDisplayColor) {
    CoreClient::FontColorDesc desc;
    // Must come before the assignments, as it sets the starting values; the date colour, not
    // assigned here, is expected to come out as 0.
    CoreClient::InitFontColorDesc(desc);
    desc.m_blShowShd = CoreClient::kFalse;
    desc.m_dwBkgColor = 0x969696;  // the overlay's background is nudged like the texts
    desc.m_dwWeekendDateShdColor = 0x112233;
    desc.m_dwCurDayBkgColor = 0xFF0000;
    CalendarFontColors table = FontColorsFromDesc(desc);
    EXPECT_FALSE(table.m_blShowShd);
    EXPECT_EQ(0x969697u, table.m_dwBkgColor);
    EXPECT_EQ(0x332211u, table.m_dwWeekendDateShdColor);
    EXPECT_EQ(0x0000FFu, table.m_dwCurDayBkgColor);
    EXPECT_EQ(0u, table.m_dwDateColor);
    // Only the flag changes before the second conversion, so both of its values are seen to reach
    // the table.
    desc.m_blShowShd = CoreClient::kTrue;
    EXPECT_TRUE(FontColorsFromDesc(desc).m_blShowShd);
}
