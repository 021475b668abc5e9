// The range marking of the loading flow on the screen: the trace or the series drawn,
// the view in loading mode, the marks handed back, the window hidden afterwards.
#include <gtest/gtest.h>

#include "ScreenGraphFixture.h"
#include "TraceStoreFixture.h"
#include "screengraphs/ScreenRangeMarking.h"

namespace vesk::test {
namespace {

class RangeMarkingTest : public ScreenGraphFixture {
  protected:
    // A pick at a radius of the graph that will be shown (the pixel is found when the
    // event is delivered, once the graph is drawn).
    void PickAt(double radius, const char* key) {
        consoleHost.Queue(
            [this, radius](Console& c) { c.OnMouse(window.MapX(radius), 300, ShiftBit::Left); });
        consoleHost.Queue([this, radius](Console& c) { c.OnMouse(window.MapX(radius), 300, 0); });
        Type(key);
    }

    ScreenRangeMarking marking{window, view};
    // Both traces from 5.9 to 7.5 cm: their last radii lie beyond the cell.
    TraceStore store = StoreOf({LineTrace(5.9, 0.002, 801, 0.1, 0.6), LineTrace(5.9, 0.002, 801, 0.2, 0.8)});
    const RangeMarks current{6.0, 7.0, 5.95, 7.2};
    // One pixel is 1.6 / 968 cm.
    const double pixel = 1.6 / 968;
};

TEST_F(RangeMarkingTest, OneTraceMarkedWithAllFourPicks) {
    int yellowMarks = 0;
    AtNextWait([&] { yellowMarks = CountColour(QRect(56, 1, 960, 720), 14); });
    PickAt(5.93, "M");
    PickAt(7.25, "B");  // within the cell
    PickAt(6.05, "A");
    PickAt(7.45, "E");  // beyond the cell: limited to 7.3
    const RangeMarks m = marking.MarkTrace(store, 2, false, current);
    EXPECT_GT(yellowMarks, 0);  // trace 2 in its loading colour
    EXPECT_NEAR(m.meniscus, 5.93, pixel);
    EXPECT_NEAR(m.bottom, 7.25, pixel);
    EXPECT_NEAR(m.start, 6.05, pixel);
    EXPECT_EQ(m.end, 7.3);
    EXPECT_EQ(consoleHost.pendingEvents(), 0u);
    EXPECT_FALSE(graph.WindowShown());  // the console is seen again
}

TEST_F(RangeMarkingTest, EnterKeepsWhatWasNotPicked) {
    PickAt(6.2, "A");
    Type("\r");
    const RangeMarks m = marking.MarkTrace(store, 1, false, current);
    EXPECT_NEAR(m.start, 6.2, pixel);
    EXPECT_EQ(m.end, current.end);
    EXPECT_EQ(m.meniscus, current.meniscus);
    EXPECT_EQ(m.bottom, current.bottom);
}

TEST_F(RangeMarkingTest, ReferenceScanIsMarkedWithStartAndEndAlone) {
    PickAt(6.0, "A");
    PickAt(7.1, "E");
    const RangeMarks m = marking.MarkTrace(store, 1, true, current);
    EXPECT_EQ(consoleHost.pendingEvents(), 0u);
    EXPECT_NEAR(m.start, 6.0, pixel);
    EXPECT_NEAR(m.end, 7.1, pixel);
    EXPECT_EQ(m.meniscus, current.meniscus);
    EXPECT_EQ(m.bottom, current.bottom);
}

TEST_F(RangeMarkingTest, SeriesShowsEveryTrace) {
    int white = 0, yellow = 0;
    AtNextWait([&] {
        white = CountColour(QRect(60, 5, 950, 720), 15);
        yellow = CountColour(QRect(60, 5, 950, 720), 14);
    });
    PickAt(5.95, "M");
    PickAt(7.2, "B");
    PickAt(7.0, "E");
    PickAt(6.1, "A");
    const RangeMarks m = marking.MarkSeries(store, current);
    EXPECT_GT(white, 0);
    EXPECT_GT(yellow, 0);
    EXPECT_NEAR(m.start, 6.1, pixel);
    EXPECT_NEAR(m.end, 7.0, pixel);
    EXPECT_FALSE(graph.WindowShown());
    // The next marking shows the window again.
    Type("\r");
    marking.MarkTrace(store, 1, false, current);
    EXPECT_EQ(graphHost.created, 1);
}

}  // namespace
}  // namespace vesk::test
