// Tick steps, first-tick offsets, label decimals and label texts of the two axes.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "screengraphs/AxisLabelText.h"
#include "screengraphs/AxisState.h"
#include "screengraphs/AxisTicks.h"

namespace vesk {
namespace {

const PlotLayout kDesign = ComputePlotLayout(1023, 767, TopReserve::None);

// ---- tick steps ----

struct StepCase {
    double range;
    double step;
    int count, stride;
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << "range " << c.range; }

class TickStepTable : public ::testing::TestWithParam<StepCase> {};

TEST_P(TickStepTable, LargestPowerOfTenWithAtLeastFiveSteps) {
    const StepCase& c = GetParam();
    for (bool truncate : {true, false}) {
        const TickSteps t = ChooseTickStep(c.range, truncate);
        EXPECT_DOUBLE_EQ(t.step, c.step) << "range " << c.range;
        EXPECT_EQ(t.count, c.count) << "range " << c.range;
        EXPECT_EQ(t.stride, c.stride) << "range " << c.range;
    }
}

INSTANTIATE_TEST_SUITE_P(Ranges, TickStepTable,
                         ::testing::Values(StepCase{0.5, 0.1, 5, 1},    // five ticks, each labelled
                                           StepCase{12, 1, 12, 2},      // every second tick labelled
                                           StepCase{30, 1, 30, 4},      // n < 10 k: k = 4
                                           StepCase{40, 1, 40, 5},      // four steps of 10 are too few
                                           StepCase{5, 1, 5, 1},        // exactly five
                                           StepCase{1.2, 0.1, 12, 2},   //
                                           StepCase{0.07, 0.01, 7, 1},  //
                                           StepCase{250, 10, 25, 3},    //
                                           StepCase{-0.5, 0.1, 5, 1},   // a reversed axis uses |dx|
                                           StepCase{0.012, 0.001, 12, 2}));

// ---- first abscissa tick ----

struct FirstTickCase {
    double x0, dx;
    long long index;
    double offset;  // pixels from L
};

void PrintTo(const FirstTickCase& c, std::ostream* os) { *os << "x0 " << c.x0 << " dx " << c.dx; }

class FirstTickTable : public ::testing::TestWithParam<FirstTickCase> {};

TEST_P(FirstTickTable, IndexAndOffset) {
    const FirstTickCase& c = GetParam();
    const AxisState a = ComputeXAxis(c.x0, c.dx, kDesign);
    EXPECT_EQ(a.firstTickIndex, c.index) << c.x0 << " " << c.dx;
    // The offsets are products of a few doubles; 1e-6 pixel is far below one pixel.
    EXPECT_NEAR(a.firstTickOffset, c.offset, 1e-6) << c.x0 << " " << c.dx;
}

// W = 968 pixels; pixels per cm = 968 / |dx|.
INSTANTIATE_TEST_SUITE_P(
    Starts, FirstTickTable,
    ::testing::Values(FirstTickCase{6.0, 0.5, 60, 0.0},                // start on a tick
                      FirstTickCase{6.03, 0.5, 61, 1936 * 0.07},       // next tick 6.1
                      FirstTickCase{5.95, 1.2, 60, 968 / 1.2 * 0.05},  // next tick 6.0
                      FirstTickCase{-0.25, 1.0, -2, 968 * 0.05},       // next tick -0.2
                      FirstTickCase{-0.3, 1.0, -3, 0.0},               // |f| > 0.998: on the tick
                      FirstTickCase{0.0, 12, 0, 0.0},                  //
                      FirstTickCase{7.0, -0.5, 70, 0.0},               // reversed, on a tick
                      FirstTickCase{7.03, -0.5, 70, 1936 * 0.03},      // reversed: next tick 7.0
                      FirstTickCase{-0.25, -1.0, -3, 968 * 0.05},      // reversed: next tick -0.3
                      FirstTickCase{-0.2, -1.0, -2, 0.0}));

// Every tick's value lies under its pixel, for starts anywhere in a step: also the
// starts a hair above a multiple (a fraction of the step between 1e-4 and 1e-3), where
// the rounded index and the pixel offset must agree.
TEST(FirstTick, TickValuesLieUnderTheirPixels) {
    const std::vector<double> starts = {6.0,  6.00005,  6.0004,  6.0009, 6.03,    6.0999, 5.99995,
                                        -6.0, -6.00005, -6.0004, -6.03,  -0.0004, 0.0004, 0.0};
    for (double dx : {0.5, 1.2, -0.5, -1.2, 12.0}) {
        for (double x0 : starts) {
            const AxisState a = ComputeXAxis(x0, dx, kDesign);
            for (const AxisTick& t : XTicks(a, kDesign)) {
                const double exact = kDesign.left + (t.value - x0) / dx * kDesign.width;
                // Ticks are placed from the start by the offset, the map goes through the
                // value. A start within 0.2 % of a step below a tick counts as on it,
                // which shifts that tick by at most 0.002 x 194 pixels; a tick with the
                // wrong index would be a whole step (80 pixels or more) off.
                EXPECT_NEAR(t.position, exact, 0.5) << "x0 " << x0 << " dx " << dx << " tick " << t.index;
            }
        }
    }
}

// ---- label decimals and texts ----

std::vector<std::string> XLabelTexts(const AxisState& a) {
    std::vector<std::string> texts;
    for (const AxisTick& t : XLabelTicks(a, kDesign))
        texts.push_back(AxisLabelText(t.value, a.decimals, a.labelFactor, kXLabelTextTolerance));
    return texts;
}

std::vector<std::string> YLabelTexts(const AxisState& a) {
    std::vector<std::string> texts;
    for (const AxisTick& t : YLabelTicksUp(a, kDesign))
        texts.push_back(AxisLabelText(t.value, a.decimals, a.labelFactor, kYLabelTolerance));
    for (const AxisTick& t : YLabelTicksDown(a, kDesign))
        texts.push_back(AxisLabelText(t.value, a.decimals, a.labelFactor, kYLabelTolerance));
    return texts;
}

using Texts = std::vector<std::string>;

TEST(XLabels, DecimalsFollowTheStep) {
    struct Case {
        double x0, dx;
        int decimals;
        Texts texts;
    };
    const std::vector<Case> cases = {
        {6.0, 0.5, 1, {"6.0", "6.1", "6.2", "6.3", "6.4", "6.5"}},
        // Whole numbers keep one decimal.
        {0.0, 12, 1, {"0.0", "2.0", "4.0", "6.0", "8.0", "10.0", "12.0"}},
        {6.0, 0.05, 2, {"6.00", "6.01", "6.02", "6.03", "6.04", "6.05"}},
        {5.95, 1.2, 1, {"6.0", "6.2", "6.4", "6.6", "6.8", "7.0"}},
        {7.0, -0.5, 1, {"7.0", "6.9", "6.8", "6.7", "6.6", "6.5"}},
    };
    for (const Case& c : cases) {
        const AxisState a = ComputeXAxis(c.x0, c.dx, kDesign);
        EXPECT_EQ(a.decimals, c.decimals) << c.x0 << " " << c.dx;
        EXPECT_DOUBLE_EQ(a.labelFactor, std::pow(10.0, c.decimals));
        EXPECT_EQ(XLabelTexts(a), c.texts) << c.x0 << " " << c.dx;
    }
}

TEST(YLabels, DecimalsTicksAndNegativeSide) {
    struct Case {
        double ymin, ymax;
        int decimals;
        Texts texts;
    };
    const std::vector<Case> cases = {
        {0.0, 1.2, 1, {"0.2", "0.4", "0.6", "0.8", "1.0", "1.2"}},
        {0.0, 0.012, 3, {"0.002", "0.004", "0.006", "0.008", "0.010", "0.012"}},
        // Zero decimals on the ordinate: no decimal point.
        {0.0, 12, 0, {"2", "4", "6", "8", "10", "12"}},
        // A step of 1e-5: four decimals are raised to five.
        {0.0, 0.00012, 5, {"0.00002", "0.00004", "0.00006", "0.00008", "0.00010", "0.00012"}},
        // A step of 1e-6 needs six decimals, not five.
        {0.0, 0.000012, 6, {"0.000002", "0.000004", "0.000006", "0.000008", "0.000010", "0.000012"}},
        // Across zero: upwards from 0 (its label at the bottom), then downwards with "-".
        {-0.5, 1.0, 1, {"0.0", "0.2", "0.4", "0.6", "0.8", "1.0", "1.2", "-0.2", "-0.4"}},
        // Wholly below zero: the negative labels alone decide the decimals.
        {-2.0, -1.0, 1, {"-1.0", "-1.2", "-1.4", "-1.6", "-1.8"}},
    };
    for (const Case& c : cases) {
        const AxisState a = ComputeYAxis(c.ymin, c.ymax, kDesign);
        EXPECT_EQ(a.decimals, c.decimals) << c.ymin << " " << c.ymax;
        EXPECT_EQ(YLabelTexts(a), c.texts) << c.ymin << " " << c.ymax;
    }
}

TEST(YLabels, StopBelowOneHundredThousand) {
    const AxisState a = ComputeYAxis(0, 120000, kDesign);
    ASSERT_FALSE(YLabelTicksUp(a, kDesign).empty());
    for (const AxisTick& t : YLabelTicksUp(a, kDesign)) EXPECT_LT(t.value, 100000);
}

TEST(AxisLabelText, DigitsPointAndSign) {
    struct Case {
        double value;
        int decimals;
        double tolerance;
        std::string text;
    };
    const std::vector<Case> cases = {
        {6.1, 1, kXLabelTextTolerance, "6.1"},
        {0.05, 2, kXLabelTextTolerance, "0.05"},
        {-0.2, 1, kXLabelTextTolerance, "-0.2"},
        {0.0, 1, kXLabelTextTolerance, "0.0"},
        {100, 1, kXLabelTextTolerance, "100.0"},
        {12, 0, kYLabelTolerance, "12"},
        {0.0012, 4, kYLabelTolerance, "0.0012"},
        {-1.5, 1, kYLabelTolerance, "-1.5"},
        // A value a rounding error below its tick still reads as the tick.
        {0.7 - 1e-15, 1, kXLabelTextTolerance, "0.7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AxisLabelText(c.value, c.decimals, std::pow(10.0, c.decimals), c.tolerance), c.text)
            << c.value;
}

// ---- the ordinate scale ----

TEST(YAxis, ScaleMapsTheRangeOntoTheScalingHeight) {
    const AxisState a = ComputeYAxis(0.2, 1.4, kDesign);
    EXPECT_DOUBLE_EQ(a.unitsPerPixel, 1.2 / kDesign.scaleHeight);
    // oy = B - ymin / ky: ymin lands on the frame's bottom line.
    EXPECT_NEAR(0.2 / a.unitsPerPixel + a.originOffset, kDesign.bottom, 1e-9);
    EXPECT_NEAR(1.4 / a.unitsPerPixel + a.originOffset, kDesign.bottom + kDesign.scaleHeight, 1e-9);
    // The ticks start at the first multiple of the step at or above ymin.
    const std::vector<AxisTick> ticks = YTicks(a, kDesign);
    ASSERT_FALSE(ticks.empty());
    EXPECT_NEAR(ticks.front().value, 0.2, 1e-12);
    EXPECT_EQ(ticks.front().position, kDesign.bottom);
}

TEST(Axes, DegenerateRangesStillGiveAnAxis) {
    const AxisState x = ComputeXAxis(6.0, 0.0, kDesign);
    EXPECT_DOUBLE_EQ(x.range, 1.0);
    const AxisState flat = ComputeYAxis(0.5, 0.5, kDesign);
    EXPECT_DOUBLE_EQ(flat.start, 0.0);
    EXPECT_DOUBLE_EQ(flat.range, 1.0);
    const AxisState bad = ComputeYAxis(0.0, NAN, kDesign);
    EXPECT_TRUE(std::isfinite(bad.unitsPerPixel));
    EXPECT_GT(bad.pixelsPerStep, 0);
}

}  // namespace
}  // namespace vesk
