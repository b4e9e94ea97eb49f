/*
 * Checks the two steps of reading a jump field: the filter that decides on each typed character,
 * and the conversion of the finished text to a number. The filter keeps non-digits out as they are
 * typed, yet the conversion has to cope with any text by itself.
 */
#include <gtest/gtest.h>

#include "JumpInput.h"

using namespace Dialogs;

// A result of 0 swallows the key. Full-width digits 0xFF10 to 0xFF19 become ASCII ones, and their
// neighbours on both sides are refused. The length limit gives way to a selection, but the digit
// check does not.
TEST(JumpInput, KeyFilter) {
    struct Case {
        wchar_t key;
        size_t length;
        bool selection;
        size_t limit;
        wchar_t expected;
    } cases[] = {
        {L'2', 0, false, kJumpYearLimit, L'2'},
        {L'9', 3, false, kJumpYearLimit, L'9'},
        {L'0', 4, false, kJumpYearLimit, 0},      // a fifth year digit
        {L'0', 4, true, kJumpYearLimit, L'0'},    // replaces the selection
        {kBackspace, 4, false, kJumpYearLimit, kBackspace},
        {kBackspace, 0, false, kJumpMonthLimit, kBackspace},
        {0xFF11, 0, false, kJumpMonthLimit, L'1'},  // full-width 1
        {0xFF12, 1, false, kJumpMonthLimit, L'2'},
        {0xFF10, 0, false, kJumpMonthLimit, L'0'},
        {0xFF19, 0, false, kJumpMonthLimit, L'9'},
        {0xFF1A, 0, false, kJumpMonthLimit, 0},   // full-width colon
        {0xFF0F, 0, false, kJumpMonthLimit, 0},   // full-width slash
        {0xA3B1, 0, false, kJumpMonthLimit, 0},   // a GBK code read as a character is no digit
        {0xFF13, 2, false, kJumpMonthLimit, 0},
        {L'a', 0, false, kJumpYearLimit, 0},
        {L'-', 0, false, kJumpYearLimit, 0},
        {L' ', 0, false, kJumpYearLimit, 0},
        {L'.', 1, true, kJumpYearLimit, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, FilterJumpKey(c.key, c.length, c.selection, c.limit))
            << std::hex << static_cast<int>(c.key) << " at " << c.length;
    }
}

// Leading blanks are skipped and reading stops at the first non-digit, so "20 24" gives 20 and
// "-5" gives 0. Values too large end at INT32_MAX.
TEST(JumpInput, FieldValue) {
    struct Case {
        const wchar_t* text;
        int32_t expected;
    } cases[] = {
        {L"", 0},          {L"   ", 0},        {L"2024", 2024},  {L" 2024 ", 2024}, {L"12", 12},
        {L"012", 12},      {L"3a", 3},          {L"a3", 0},       {L"20 24", 20},    {L"-5", 0},
        {L"99999999999", INT32_MAX},           {L"2147483647", INT32_MAX},          {L"2147483646", 2147483646},
    };
    for (const Case& c : cases) EXPECT_EQ(c.expected, JumpFieldValue(c.text)) << '"' << c.text << '"';
}
