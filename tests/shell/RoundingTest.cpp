// Twips arithmetic rounds halves to even.
#include <gtest/gtest.h>

#include "Rounding.h"

using Velmora::RoundHalfEven;

// 469.5 and 470.5 both give 470, the even neighbour, where rounding halves up would give 471 for
// the second. Negative halves follow the same rule.
TEST(Rounding, HalvesGoToEven) {
    struct Case {
        double value;
        int32_t rounded;
    } cases[] = {
        {469.5, 470}, {470.5, 470}, {10.5, 10}, {11.5, 12}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {2.5001, 3},
        {9600.0, 9600}, {313.0 / 15.0 * 15.0, 313},
    };
    for (const Case& c : cases) EXPECT_EQ(c.rounded, RoundHalfEven(c.value)) << c.value;
}
