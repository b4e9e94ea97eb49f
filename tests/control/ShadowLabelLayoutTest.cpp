// Where the shadow label puts its text and its shadow (portable: runs natively and under Wine).
#include <gtest/gtest.h>

#include "ShadowLabelLayout.h"

using namespace Umbrix;

TEST(ShadowLabelLayout, TextLeftEdgeForEachAlignment) {
    struct Case {
        int32_t alignment, controlWidth, textWidth, expectedLeft;
    } cases[] = {
        {0, 1000, 400, 0},      // left
        {1, 1000, 400, 600},    // right
        {2, 1000, 400, 300},    // centre
        {0, 1000, 1200, 0},     // wider than the control: the left edge, whatever the alignment
        {1, 1000, 1200, 0},
        {2, 1000, 1200, 0},
        {1, 1000, 1000, 0},     // exactly as wide
        {2, 1000, 1000, 0},
        {2, 1000, 995, 2},      // 2.5 goes to the even 2
        {2, 1000, 997, 2},      // 1.5 goes to the even 2
        {2, 1000, 993, 4},      // 3.5 goes to 4
        {5, 1000, 400, 600},    // outside the enumeration: right
        {-1, 1000, 400, 600},
        {2, 1000, 0, 500},      // an empty text: its left edge follows the empty label
        {1, 1000, 0, 1000},
        {2, 0, 0, 0},           // a control of no width
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expectedLeft, TextLeftFor(c.alignment, c.controlWidth, c.textWidth))
            << "alignment " << c.alignment << ", control " << c.controlWidth << ", text " << c.textWidth;
    }
}

TEST(ShadowLabelLayout, ShadowLiesTwentyTwipsRightAndBelowTheText) {
    for (int32_t alignment : {0, 1, 2, 5}) {
        LabelPlacement placement = PlaceLabels(alignment, 1500, 700);
        EXPECT_EQ(0, placement.textTop);
        EXPECT_EQ(placement.textLeft + 20, placement.shadowLeft) << alignment;
        EXPECT_EQ(placement.textTop + 20, placement.shadowTop) << alignment;
    }
    EXPECT_EQ(800 + 20, PlaceLabels(1, 1500, 700).shadowLeft);  // the shadow moves with the text
}

TEST(ShadowLabelLayout, RoundsHalvesToTheEvenNeighbour) {
    const struct {
        double value;
        int32_t expected;
    } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {2.4999, 2}, {2.5001, 3}, {7.0, 7}, {-0.5, 0}, {-1.5, -2}};
    for (const auto& c : cases) EXPECT_EQ(c.expected, RoundHalfToEven(c.value)) << c.value;
}
