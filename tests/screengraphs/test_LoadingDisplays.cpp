// The loading displays, the point marks and the trace colours.
#include <gtest/gtest.h>

#include "ScreenGraphFixture.h"
#include "TraceStoreFixture.h"
#include "screengraphs/LoadingDisplays.h"
#include "screengraphs/PointMarks.h"
#include "screengraphs/TraceColours.h"

namespace vesk::test {
namespace {

TEST(TraceColours, LoadingColoursByStoreIndex) {
    const std::vector<std::pair<int, int>> cases = {{1, 15},  {2, 14}, {7, 9},   {8, 6},   {13, 1},
                                                    {14, 15}, {15, 1}, {16, 15}, {17, 14}, {30, 1}};
    for (auto [t, c] : cases) EXPECT_EQ(LoadingTraceColour(t), c) << "trace " << t;
}

TEST(TraceColours, DisplayedTracesAndTheirLegendAgree) {
    const std::vector<std::pair<int, int>> cases = {{1, 15}, {7, 9},   {8, 6},   {13, 1}, {14, 15},
                                                    {15, 1}, {16, 15}, {20, 11}, {30, 1}};
    for (auto [k, c] : cases) EXPECT_EQ(DisplayedTraceColour(k), c) << "trace " << k;
    for (int g = 0; g < 60; ++g) {
        EXPECT_EQ(LegendColour(g), DisplayedTraceColour(g + 1)) << g;
        EXPECT_GE(LegendColour(g), 1);
        EXPECT_LE(LegendColour(g), 15);
    }
}

class LoadingDisplayTest : public ScreenGraphFixture {
  protected:
    void SetUp() override { window.OpenPlotWindow(); }
    QRect PlotArea() const { return QRect(Layout().left + 1, 1, Layout().width - 2, Layout().height - 2); }
};

TEST_F(LoadingDisplayTest, PointMarksSkipNeighboursWithinTheSpacing) {
    window.ComputeXAxis(0.0, 968.0);  // one world unit per pixel
    window.ComputeYAxis(0.0, 1.0);
    struct Case {
        int spacing;
        double nextX;
        bool drawn;
    };
    for (const Case& c : {Case{6, 106, false}, Case{6, 107, true}, Case{2, 102, false}, Case{2, 103, true}}) {
        PointMarks marks(window, 1, c.spacing, 0, 0);
        EXPECT_TRUE(marks.Mark(100, 0.5));
        EXPECT_EQ(marks.Mark(c.nextX, 0.5), c.drawn) << c.spacing << " " << c.nextX;
    }
    // Far enough in one direction is enough.
    PointMarks marks(window, 2, 6, 0, 0);
    EXPECT_TRUE(marks.Mark(100, 0.5));
    EXPECT_TRUE(marks.Mark(101, 0.5 + 7 * window.yAxis().unitsPerPixel));
    // Outside the frame horizontally: left out; beyond the top: clamped to row 0.
    EXPECT_FALSE(marks.Mark(-20, 0.5));
    EXPECT_TRUE(marks.Mark(500, 100.0));
    EXPECT_TRUE(Lit(500 + Layout().left, 0));
}

TEST_F(LoadingDisplayTest, RawScanLeavesRoomBelowZero) {
    const Trace scan = LineTrace(6.0, 0.001, 1001, 0.2, 0.8);  // 0.2 .. 1.0
    DrawRawScan(window, scan.radius, scan.signal, 2, false, 6.0, 1.0);
    EXPECT_DOUBLE_EQ(window.yAxis().start, -0.1);
    EXPECT_DOUBLE_EQ(window.yAxis().start + window.yAxis().range, 1.0);
    // Trace 2 in yellow, nothing in white inside the frame but the ticks.
    const int marks = CountColour(PlotArea(), 14);
    EXPECT_GT(marks, 300);
    EXPECT_EQ(CountColour(QRect(Layout().left + 8, 8, Layout().width - 16, Layout().height - 16), 15), 0);
    // The frame and the ordinate labels are there, the abscissa labels are not.
    EXPECT_TRUE(Is(Layout().left, 300, 15));
    EXPECT_GT(CountLit(QRect(0, 0, 50, Layout().height)), 0);
    EXPECT_EQ(CountLit(QRect(0, Layout().labelRow, 1024, 768 - Layout().labelRow)), 0);
}

TEST_F(LoadingDisplayTest, ReferenceScanKeepsItsMinimumAndLowDataStayInside) {
    const Trace scan = LineTrace(6.0, 0.01, 101, 0.5, 0.3);
    DrawRawScan(window, scan.radius, scan.signal, 1, true, 6.0, 1.0);
    EXPECT_DOUBLE_EQ(window.yAxis().start, 0.5);
    const Trace low = LineTrace(6.0, 0.01, 101, -0.5, 1.0);  // -0.5 .. 0.5
    DrawRawScan(window, low.radius, low.signal, 1, false, 6.0, 1.0);
    EXPECT_DOUBLE_EQ(window.yAxis().start, -0.5);
}

TEST_F(LoadingDisplayTest, LoadedTracesInTheirColoursOverTheCommonRange) {
    TraceStore store = StoreOf({LineTrace(6.0, 0.002, 401, 0.1, 0.5), LineTrace(6.1, 0.002, 401, 0.3, 1.0)});
    DrawLoadedTraces(window, store, 6.0, 0.9);
    EXPECT_DOUBLE_EQ(window.yAxis().start, 0.1);
    EXPECT_NEAR(window.yAxis().start + window.yAxis().range, 1.1, 1e-12);
    EXPECT_GT(CountColour(PlotArea(), 15), 100);
    EXPECT_GT(CountColour(PlotArea(), 14), 100);
    // Points beyond the abscissa range (trace 2 goes to 6.9 cm, the range ends at 6.9,
    // trace 1 starts at 6.0) are not drawn into the left margin.
    EXPECT_EQ(CountColour(QRect(0, 0, Layout().left - 8, Layout().height), 14), 0);

    // Only the traces of the working order are drawn.
    window.ReopenPlotWindow();
    store.lastTrace = 1;
    DrawLoadedTraces(window, store, 6.0, 0.9);
    EXPECT_EQ(CountColour(PlotArea(), 14), 0);
    EXPECT_GT(CountColour(PlotArea(), 15), 100);
}

}  // namespace
}  // namespace vesk::test
