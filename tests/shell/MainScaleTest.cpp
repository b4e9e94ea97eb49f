// The month window's proportions, steps, limits and font factor.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "MainScale.h"

using namespace Velmora;

namespace {
// Height over width, about 0.7189. Multiplying a width by it gives the height: 4000 gives 2875.4,
// rounded to 2875.
const double kAspect = 3375.0 / 4695.0;
// Stands in for the placing step where positions are kept as they are, so the pure proportions can
// be compared.
double Unchanged(double twips) { return twips; }
// Snaps to whole pixels of 15 twips: 601.6 is 40.1 pixels, which becomes 40 and so 600 twips.
double WholePixels(double twips) { return std::nearbyint(twips / 15) * 15; }
}  // namespace

TEST(MainScale, HeightForWidthRoundsHalfToEven) {
    struct Case {
        int32_t width;
        double aspect;
        int32_t height;
    };
    const Case cases[] = {
        {4695, kAspect, 3375}, {4000, kAspect, 2875}, {470, kAspect, 338},
        {9600, kAspect, 6901}, {5, 0.5, 2},          {7, 0.5, 4},  // 2.5 → 2, 3.5 → 4
        {0, kAspect, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.height, HeightForWidth(c.width, c.aspect)) << c.width;
}

TEST(MainScale, StepsOf90LandOnTheLimitsTheyWouldReach) {
    // Enlarging is held only by the maximum and shrinking only by the minimum. That is why 100
    // grows to 190, still below 470, and 20000 shrinks to 19910, still above 9600. At the ends of
    // int32_t the step of 90 must not overflow, or the largest width would wrap to a negative one
    // and miss 9600.
    const WidthLimits limits = {470, 9600};
    struct Case {
        int32_t width;
        bool enlarge;
        int32_t result;
    };
    const Case cases[] = {
        {9550, true, 9600}, {9509, true, 9599}, {9600, true, 9600}, {9510, true, 9600},
        {550, false, 470},  {561, false, 471},  {470, false, 470},  {560, false, 470},
        {4000, true, 4090}, {4000, false, 3910},
        // a width beyond the limits (saved by an older version) steps onto the nearer one
        {20000, true, 9600}, {20000, false, 19910}, {100, false, 470}, {100, true, 190},
        {std::numeric_limits<int32_t>::max(), true, 9600}, {std::numeric_limits<int32_t>::min(), false, 470},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, NextDisplayWidth(c.width, c.enlarge, limits)) << c.width << (c.enlarge ? " +" : " -");
}

TEST(MainScale, SavedWidthsStayWithinTheMinimumAndTheScreenWidth) {
    // The saved width is unsigned. 4294967295 and 2147483648 would turn negative if cast to
    // int32_t before the comparison and end at 470, where the screen width is expected. When the
    // two bounds cross, as on a screen of 300, the minimum wins.
    struct Case {
        uint32_t saved;
        int32_t screen;
        int32_t width;
    };
    const Case cases[] = {
        {4000, 19200, 4000}, {0, 19200, 470},         {4294967295u, 19200, 19200}, {19200, 19200, 19200},
        {19201, 19200, 19200}, {469, 19200, 470},     {470, 19200, 470},           {2147483648u, 19200, 19200},
        {9601, 19200, 9601},  // above half the screen but on it: kept
        {4000, 300, 470},     // a screen narrower than the minimum leaves the minimum
    };
    for (const Case& c : cases) EXPECT_EQ(c.width, ClampSavedWidth(c.saved, 470, c.screen)) << c.saved;
}

TEST(MainScale, FontFactorIsOneWithoutAUsableHeight) {
    // The factor is height over reference, 1700 / 3400 = 0.5. Zero, negative or NaN input gives
    // 1.0, which leaves fonts at their stored size and avoids dividing by zero.
    struct Case {
        double height, reference, factor;
    };
    const Case cases[] = {
        {3400, 3400, 1.0}, {1700, 3400, 0.5}, {6800, 3400, 2.0}, {0, 3400, 1.0},
        {3400, 0, 1.0},    {-15, 3400, 1.0},  {3400, -1, 1.0},   {std::nan(""), 3400, 1.0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(c.factor, FontFactor(c.height, c.reference)) << c.height;
}

TEST(MainScale, ScaledFontSizesRoundHalfUpAndNeverFallBelowOnePoint) {
    // Halves go up here, unlike the twips: 10 * 0.25 = 2.5 gives 3, where half to even would give
    // 2. Results below 1 and NaN both end at 1, so a font size of 0 or less does not come out.
    struct Case {
        int32_t stored;
        double factor;
        int32_t size;
    };
    const Case cases[] = {
        {10, 1.0, 10}, {10, 0.85, 9},  {14, 0.8533, 12}, {12, 0.8533, 10}, {10, 0.25, 3},
        {10, 0.05, 1}, {10, 0.0, 1},   {10, -1.0, 1},    {10, 0.15, 2},    // 1.5 + 0.5 → 2
        {10, 2.0, 20}, {14, 2.045, 29}, {10, std::nan(""), 1},
    };
    for (const Case& c : cases) EXPECT_EQ(c.size, ScaledFontSize(c.stored, c.factor)) << c.stored << " " << c.factor;
}

TEST(MainScale, StoredProportionsPutEveryEdgeBackOnItsFraction) {
    // A 10.5 pt design font is stored as 10 (half to even), 14.25 as 14.
    CtrlScaleInfo date = StoreControlGeometry({92, 705, 750, 255}, 4695, 3375, 10.5);
    CtrlScaleInfo year = StoreControlGeometry({1885, 0, 930, 405}, 4695, 3375, 14.25);
    // 3400 is more than the form's 3375, so a stored proportion may exceed 1 and must not be
    // capped. The font size -1 is kept as it is.
    CtrlScaleInfo plain = StoreControlGeometry({0, 0, 4695, 3400}, 4695, 3375, -1);
    EXPECT_TRUE(date.scalable);
    EXPECT_EQ(10, date.fontSize);
    EXPECT_EQ(14, year.fontSize);
    EXPECT_EQ(-1, plain.fontSize);
    // With a form width of 0 there is nothing to divide by, so the control is marked as not
    // scalable.
    EXPECT_FALSE(StoreControlGeometry({0, 0, 10, 10}, 0, 3375, 10).scalable);

    // Scaling to the design size has to give the stored rectangle back. Width and height are
    // compared with a small tolerance because they come out of floating-point fractions.
    TwipsRect same = ScaledControlRect(date, 4695, 3375, Unchanged, Unchanged);
    EXPECT_DOUBLE_EQ(92, same.left);
    EXPECT_DOUBLE_EQ(705, same.top);
    EXPECT_NEAR(750, same.width, 1e-9);
    EXPECT_NEAR(255, same.height, 1e-9);

    // At 4005 × 2880 (267 × 192 pixels) the panel, 25 twips taller than the form, keeps that
    // proportion; a control placed on whole pixels still ends on its fraction.
    TwipsRect panel = ScaledControlRect(plain, 4005, 2880, WholePixels, WholePixels);
    EXPECT_NEAR(2880 * 3400.0 / 3375, panel.height, 1e-9);
    TwipsRect cell = ScaledControlRect(date, 4005, 2880, WholePixels, WholePixels);
    // 705 * 2880 / 3375 is 601.6, snapped to 600. The bottom edge stays at 960 * 2880 / 3375 =
    // 819.2, where 960 is 705 + 255. The height is therefore 219.2, not the 217.6 that scaling 255
    // alone would give.
    EXPECT_DOUBLE_EQ(WholePixels(705 * 2880.0 / 3375), cell.top);
    EXPECT_NEAR(960 * 2880.0 / 3375, cell.top + cell.height, 1e-9);
}
