// Tick spacing of the abscissa (decade rule), the ordinate step rule, and the tick
// strokes on the frame.
#include <gtest/gtest.h>

#include "hpgl/PlotTicks.h"

namespace vesk {
namespace {

// A 20 x 15 cm plot without offsets.
PlotGeometry Geometry() {
    PlotGeometry g;
    g.frameLeft = 1500, g.frameRight = 7800, g.frameBottom = 1500, g.frameTop = 6000;
    g.frameWidth = 6300, g.plotHeight = 6000, g.textScale = 1.25, g.labelHeight = 109;
    g.radiusLabelY = 1223, g.digitStep = 210, g.dotStep = 130, g.tickLength = 60;
    g.dataHeight = 4200, g.dataBaseLine = 1620;
    return g;
}

TEST(AbscissaTickSpacing, DecadeRuleGivesAtLeastFourIntervalsAndAtMostNineLabels) {
    struct Case {
        double span;
        int exponent, intervals, labelEvery;
    };
    // Worked by hand from the rule: d grows while trunc(span) > d, then shrinks by ten
    // until trunc(span / d) > 3; k is the smallest k with n < 9 k.
    const Case cases[] = {
        {30, 0, 30, 4},                                      // d = 1, labels on every fourth tick
        {40, 1, 4, 1},                                       // d = 10, every tick labelled
        {10, 0, 10, 2},   {4, 0, 4, 1},     {3, -1, 30, 4},  // 3 intervals of 1 are too few
        {2.5, -1, 25, 3}, {0.3, -2, 30, 4},                  // 0.3 / 0.01 lies just below 30 in binary
        {1.1, -1, 11, 2}, {-40, 1, 4, 1},                    // the rule uses |span|
    };
    for (const Case& c : cases) {
        const AbscissaTickSpacing t = ComputeAbscissaTicks(0, c.span);
        EXPECT_EQ(t.exponent, c.exponent) << c.span;
        EXPECT_EQ(t.intervals, c.intervals) << c.span;
        EXPECT_EQ(t.labelEvery, c.labelEvery) << c.span;
    }
}

TEST(AbscissaTickSpacing, FirstTickIsFirstMultipleAtOrAfterLeft) {
    EXPECT_EQ(ComputeAbscissaTicks(5.95, 1.1).firstIndex, 60);   // 6.0
    EXPECT_EQ(ComputeAbscissaTicks(6.0, 1.0).firstIndex, 60);    // at the left value itself
    EXPECT_EQ(ComputeAbscissaTicks(-0.25, 0.5).firstIndex, -2);  // d = 0.1: -0.2
    EXPECT_EQ(ComputeAbscissaTicks(0, 0).intervals, 0);          // no span, no ticks
}

TEST(AbscissaTickPositions, SpanThirtyLabelsEveryFourthOfThirtyOneTicks) {
    const PlotGeometry g = Geometry();
    PlotAxes axes;
    axes.abscissaLeft = 0, axes.abscissaSpan = 30;
    const auto ticks = AbscissaTickPositions(g, axes, ComputeAbscissaTicks(0, 30));
    ASSERT_EQ(ticks.size(), 31u);  // 0 .. 30, the last at FrameRight
    EXPECT_EQ(ticks.front().x, 1500);
    EXPECT_EQ(ticks[1].x, 1710);  // 6300 / 30
    EXPECT_EQ(ticks.back().x, 7800);
    int labelled = 0;
    for (const auto& t : ticks) labelled += t.labelled;
    EXPECT_EQ(labelled, 8);  // 0, 4, ..., 28
    EXPECT_TRUE(ticks[4].labelled);
    EXPECT_FALSE(ticks[3].labelled);
}

TEST(AbscissaTickPositions, OffsetFirstTickAndRightLimit) {
    const PlotGeometry g = Geometry();
    PlotAxes axes;
    axes.abscissaLeft = 5.95, axes.abscissaSpan = 1.1;
    const auto ticks = AbscissaTickPositions(g, axes, ComputeAbscissaTicks(5.95, 1.1));
    // 6.0 .. 7.0; 7.1 would lie at 1500 + 6300 * 1.15 / 1.1 > FrameRight + 2.
    ASSERT_EQ(ticks.size(), 11u);
    EXPECT_EQ(ticks.front().x, 1500 + 286);  // 0.05 / 1.1 * 6300 = 286.4
    EXPECT_EQ(ticks.front().index, 60);
    EXPECT_EQ(ticks.back().x, 1500 + 6014);  // 1.05 / 1.1 * 6300 = 6013.6
}

TEST(OrdinateScale, StepOfOneTwoFiveWithAtMostTenSteps) {
    struct Case {
        double range;  // signal over DataHeight
        int mantissa, exponent, decimals;
        double factor;
    };
    const Case cases[] = {
        {1.5, 2, -1, 1, 1},                            // 15 steps of 0.1 are too many, 7.5 of 0.2 fit
        {10, 1, 0, 0, 1},                              // exactly ten steps
        {95, 1, 1, 0, 1},                              // 9.5 steps of 10
        {12000, 2, 3, 0, 1},    {0.018, 2, -3, 3, 1},  // residual resolution E
        {0.0005, 5, -5, 4, 10},                        // five decimals needed: shown with four after x10
        {4.2, 5, -1, 1, 1},
    };
    for (const Case& c : cases) {
        const OrdinateScale o = ComputeOrdinateScale(c.range / 4200, 4200);
        EXPECT_EQ(o.mantissa, c.mantissa) << c.range;
        EXPECT_EQ(o.exponent, c.exponent) << c.range;
        EXPECT_EQ(o.decimals, c.decimals) << c.range;
        EXPECT_DOUBLE_EQ(o.factor, c.factor) << c.range;
        EXPECT_LE(c.range / o.step, 10 + 1e-9) << c.range;
    }
    EXPECT_EQ(ComputeOrdinateScale(0, 4200).step, 0);
}

TEST(OrdinateTickPositions, FromZeroUpToTheTopLimit) {
    const PlotGeometry g = Geometry();
    const double perUnit = 0.001;  // 4.2 over DataHeight: step 0.5 = 500 units
    const OrdinateScale s = ComputeOrdinateScale(perUnit, g.dataHeight);
    // Lowest value -0.1 at FrameBottom: zero at 1600; the tick below zero would be at
    // 1100, not above FrameBottom - 50.
    auto ticks = OrdinateTickPositions(g, -0.1, 1500, perUnit, true, s, g.frameTop);
    ASSERT_EQ(ticks.size(), 9u);  // 1600, 2100, ..., 5600
    EXPECT_EQ(ticks.front().y, 1600);
    EXPECT_EQ(ticks.back().y, 5600);
    // The residual band at the top takes 2 x (4200 div 9) = 932 units off.
    PlotJob job;
    job.residualsBelow = true;
    EXPECT_EQ(OrdinateTopLimit(job, g), 5068);
    ticks = OrdinateTickPositions(g, -0.1, 1500, perUnit, true, s, OrdinateTopLimit(job, g));
    EXPECT_EQ(ticks.back().y, 4600);
}

TEST(OrdinateTickPositions, SpreadDataStartAtFirstMultipleInsideFrame) {
    const PlotGeometry g = Geometry();
    const OrdinateScale s = ComputeOrdinateScale(0.001, g.dataHeight);
    // 0.8 at the data base line 1620: 0.68 at FrameBottom, first tick 1.0 at 1820.
    const auto ticks = OrdinateTickPositions(g, 0.8, 1620, 0.001, false, s, g.frameTop);
    ASSERT_FALSE(ticks.empty());
    EXPECT_EQ(ticks.front().index, 2);
    EXPECT_EQ(ticks.front().y, 1820);
}

TEST(OrdinateTickPositions, NegativeLowestAddsTicksBelowZero) {
    const PlotGeometry g = Geometry();
    const OrdinateScale s = ComputeOrdinateScale(0.001, g.dataHeight);
    // -1.0 at 1620: zero at 2620; below it -0.5 at 2120 and -1.0 at 1620, while -1.5 at
    // 1120 is not above FrameBottom - 50.
    const auto ticks = OrdinateTickPositions(g, -1.0, 1620, 0.001, true, s, g.frameTop);
    ASSERT_GE(ticks.size(), 3u);
    EXPECT_EQ(ticks[ticks.size() - 2].y, 2120);
    EXPECT_EQ(ticks.back().y, 1620);
    EXPECT_EQ(ticks.back().index, -2);
}

TEST(TickStrokes, AbscissaDownwardsOutsideThenTopEdgeInwards) {
    const PlotGeometry g = Geometry();
    PlotFile f;
    DrawAbscissaTicks(f, g, {{1500, 0, true}, {7802, 1, false}});
    EXPECT_EQ(f.text(),
              "PA1500,1500;PA PD1500,1440;PU;\r\n"
              "PA7802,1500;PA PD7802,1440;PU;\r\n"
              "SP1;\r\n"
              "PA1500,6000;PA PD1500,5940;PU;\r\n");  // x = 7802 lies beyond FrameRight at the top
}

TEST(TickStrokes, OrdinateLeftAndRightEdges) {
    const PlotGeometry g = Geometry();
    PlotFile f;
    DrawOrdinateTicks(f, g, {{2000, 1}}, true);
    DrawSecondOrdinateTicks(f, g, {{2500, 1}});
    EXPECT_EQ(f.text(),
              "PA1500,2000;PA PD1440,2000;PU;\r\n"
              "PA7800,2000;PA PD7740,2000;PU;\r\n"
              "SP1;\r\n"
              "PA7800,2500;PA PD7860,2500;PU;\r\n");
}

}  // namespace
}  // namespace vesk
