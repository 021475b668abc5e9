// The frame, the tick marks on all four sides, the bold labels and the legend, drawn into
// the picture of a graph window of the design size (and of other sizes).
#include <gtest/gtest.h>

#include "ScreenGraphFixture.h"
#include "screengraphs/AxisLabelText.h"
#include "screengraphs/AxisPainter.h"
#include "screengraphs/AxisTicks.h"

namespace vesk::test {
namespace {

class AxisPainterTest : public ScreenGraphFixture {
  protected:
    void SetUp() override {
        window.OpenPlotWindow();
        graph.SetColor(15);
    }
};

TEST_F(AxisPainterTest, FrameIsClosedAroundThePlotArea) {
    DrawFrame(window);
    const PlotLayout& p = Layout();
    for (int x : {p.left, 300, p.maxX}) {
        EXPECT_TRUE(Lit(x, 0)) << x;
        EXPECT_TRUE(Lit(x, p.height)) << x;
    }
    for (int y : {0, 400, p.height}) {
        EXPECT_TRUE(Lit(p.left, y)) << y;
        EXPECT_TRUE(Lit(p.maxX, y)) << y;
    }
    EXPECT_FALSE(Lit(p.left - 1, 400));
    EXPECT_FALSE(Lit(p.left + 1, 400));
    EXPECT_FALSE(Lit(300, p.height + 1));
    EXPECT_EQ(CountLit(QRect(0, 0, 1024, 768)), 2 * (p.maxX - p.left) + 2 * p.height);
}

TEST_F(AxisPainterTest, AbscissaTicksBelowTheFrameAndInsideItsTop) {
    window.ComputeXAxis(6.0, 0.5);
    DrawXTicks(window);
    const PlotLayout& p = Layout();
    // Step 0.1 over 968 pixels: a tick every 193.6 pixels from L.
    for (int x : {55, 248, 442, 635, 829, 1023}) {
        for (int y = p.height; y < p.height + 6; ++y) EXPECT_TRUE(Lit(x, y)) << x << "," << y;
        EXPECT_FALSE(Lit(x, p.height + 6)) << x;  // six pixels: the end point is not drawn
        for (int y = 1; y < 4; ++y) EXPECT_TRUE(Lit(x, y)) << x << "," << y;
        EXPECT_FALSE(Lit(x, 4)) << x;
        EXPECT_FALSE(Lit(x, 0)) << x;
    }
    EXPECT_FALSE(Lit(150, p.height + 2));
}

TEST_F(AxisPainterTest, OrdinateTicksOnBothSides) {
    window.ComputeYAxis(0.0, 1.2);
    DrawYTicks(window);
    const PlotLayout& p = Layout();
    // Tick j at height T(34 + j x 53.92) from the bottom row.
    for (int row : {p.height, 767 - 87, 767 - 141}) {
        for (int x = p.left - 6; x < p.left; ++x) EXPECT_TRUE(Lit(x, row)) << x << "," << row;
        EXPECT_FALSE(Lit(p.left, row));
        for (int x = p.maxX - 6; x < p.maxX - 1; ++x) EXPECT_TRUE(Lit(x, row)) << x << "," << row;
        EXPECT_FALSE(Lit(p.maxX - 1, row));
        EXPECT_FALSE(Lit(p.left - 6, row + 1));
    }
}

TEST_F(AxisPainterTest, TicksReachDownFromZeroWhenTheOrdinateStartsBelowIt) {
    window.ComputeYAxis(-0.5, 1.0);
    DrawYTicks(window);
    const AxisState& a = window.yAxis();
    int below = 0;
    for (const AxisTick& t : YTicks(a, Layout())) {
        EXPECT_TRUE(Lit(Layout().left - 3, 767 - static_cast<int>(t.position)));
        if (t.value < 0) ++below;
    }
    // -0.1 .. -0.5 lie above the bottom line (which is -0.5 itself).
    EXPECT_EQ(below, 5);
}

// Every label is drawn four times, one pixel apart: the ink is the union of one plain
// drawing shifted by (0, 0), (1, 0), (0, dy) and (1, dy).
TEST_F(AxisPainterTest, LabelsAreBoldByFourfoldDrawing) {
    window.SetLabelSize(true);
    const std::string text = "6.1";
    const PlotLayout& p = Layout();
    auto plain = [&] {
        graph.ClearDevice();
        int x = 100;
        for (char c : text) {
            graph.OutTextXY(x, 300, std::string(1, c));
            x += c == '.' ? p.pointAdvance : p.digitAdvance;
        }
        return Picture().copy();
    }();
    for (int dy : {1, -1}) {
        graph.ClearDevice();
        DrawBoldLabel(window, 100, 300, text, dy);
        for (int y = 280; y < 340; ++y) {
            for (int x = 95; x < 160; ++x) {
                auto ink = [&](int px, int py) { return (plain.pixel(px, py) & 0xFFFFFF) != 0; };
                const bool expected = ink(x, y) || ink(x - 1, y) || ink(x, y - dy) || ink(x - 1, y - dy);
                ASSERT_EQ(Lit(x, y), expected) << x << "," << y << " dy " << dy;
            }
        }
    }
}

TEST_F(AxisPainterTest, AbscissaLabelsUnderTheirTicksAndNonePastTheRightEdge) {
    window.ComputeXAxis(6.0, 0.5);
    DrawXLabels(window);
    const PlotLayout& p = Layout();
    const QRect row(0, p.labelRow, 1024, 768 - p.labelRow);
    EXPECT_GT(CountLit(row), 0);
    EXPECT_EQ(CountLit(QRect(0, 0, 1024, p.labelRow)), 0);
    // Labels 6.0 .. 6.4 start maxX div 60 = 17 pixels left of their ticks (and their
    // characters 2 further left); "6.5" would end past maxX and is not drawn.
    for (int at : {55, 248, 442, 635, 829}) {
        EXPECT_GT(CountLit(QRect(at - 19, p.labelRow, 40, 30)), 0) << at;
    }
    EXPECT_EQ(CountLit(QRect(1023 - 17 - 2, p.labelRow, 19, 768 - p.labelRow)), 0);
}

TEST_F(AxisPainterTest, OrdinateLabelsRightAlignedInFourCells) {
    window.ComputeYAxis(0.0, 12);  // labels "2" .. "12", no decimals
    DrawYLabels(window);
    const PlotLayout& p = Layout();
    const std::vector<AxisTick> labels = YLabelTicksUp(window.yAxis(), p);
    ASSERT_EQ(labels.size(), 6u);
    for (const AxisTick& t : labels) {
        const int baseline = 767 - static_cast<int>(t.position);
        const int length = t.value < 10 ? 1 : 2;
        const int first = p.digitAdvance * (4 - length);
        EXPECT_GT(CountLit(QRect(first, baseline - 20, 4 * p.digitAdvance - first, 24)), 0) << t.value;
        EXPECT_EQ(CountLit(QRect(0, baseline - 20, first, 24)), 0) << t.value;
    }
    // Nothing right of the four cells, nothing below the lowest label height.
    EXPECT_EQ(CountLit(QRect(4 * p.digitAdvance + 2, 0, 1024, 768)), 0);
    EXPECT_EQ(CountLit(QRect(0, 767 - p.lowestYLabel + 4, 100, p.lowestYLabel - 4)), 0);
}

TEST_F(AxisPainterTest, LegendInTheTraceColoursTopLeft) {
    graph.SetColor(12);
    DrawTraceLegend(window, {3, 5, 7});
    EXPECT_GT(CountColour(QRect(10, 0, 30, 22), 15), 0);
    EXPECT_GT(CountColour(QRect(10, 24, 30, 22), 14), 0);
    EXPECT_GT(CountColour(QRect(10, 48, 30, 22), 13), 0);
    EXPECT_EQ(CountLit(QRect(0, 72, 1024, 696)), 0);
    EXPECT_EQ(graph.GetColor(), 12);  // the drawing colour is kept
}

class SmallWindowTest : public ScreenGraphFixture {
  protected:
    SmallWindowTest() : ScreenGraphFixture(QSize(800, 600)) {}
};

TEST_F(SmallWindowTest, EveryMarginScalesTheTickLengthsDoNot) {
    window.OpenPlotWindow();
    window.ComputeXAxis(6.0, 0.5);
    window.ComputeYAxis(0, 1.2);
    DrawFrame(window);
    DrawXTicks(window);
    DrawYTicks(window);
    const PlotLayout& p = Layout();
    ASSERT_EQ(p.left, 42);
    ASSERT_EQ(p.height, 573);
    EXPECT_TRUE(Lit(42, 0));
    EXPECT_FALSE(Lit(41, 10));
    EXPECT_TRUE(Lit(42, 573));
    // The first abscissa tick is still 6 pixels long below the frame.
    EXPECT_TRUE(Lit(42, 578));
    EXPECT_FALSE(Lit(42, 579));
    // The bottom ordinate tick: 6 pixels left of L.
    EXPECT_TRUE(Lit(36, 573));
    EXPECT_FALSE(Lit(35, 573));
}

}  // namespace
}  // namespace vesk::test
