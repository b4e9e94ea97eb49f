// The arithmetic that extends GetTickCount's 32-bit count on systems without GetTickCount64.
#include <gtest/gtest.h>

#include "TickCases.h"
#include "common/oldwin/OldWindowsCompat.h"

using OldWindowsTest::TickCases;

TEST(TickExtension, ExtendsEveryReadingOfTheTable) {
    for (const auto& c : TickCases()) {
        AlmTickCounter counter = {0, 0};
        for (size_t i = 0; i < c.readings.size(); ++i)
            EXPECT_EQ(c.expected[i], AlmExtendTickCount(&counter, c.readings[i])) << c.what << ", reading " << i;
    }
}

TEST(TickExtension, NeverGoesBackWhenReadOncePerWrapAround) {
    // Steps just below a whole wrap-around: each reading is smaller or larger than the last in
    // turn, and the extended count still grows by exactly the step.
    const uint64_t step = 0xFFFFFFFFull - 7;
    AlmTickCounter counter = {0, 0};
    uint64_t previous = AlmExtendTickCount(&counter, 0);
    for (uint64_t truth = step; truth < 40 * step; truth += step) {
        uint64_t extended = AlmExtendTickCount(&counter, static_cast<uint32_t>(truth));
        ASSERT_EQ(truth, extended);
        ASSERT_GT(extended, previous);
        previous = extended;
    }
}
