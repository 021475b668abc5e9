// Lines: end points, the current position, styles, widths, write modes, viewports and
// the window's edges as the only clipping.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "GraphFixture.h"

namespace vesk::test {
namespace {

class GraphLineTest : public GraphFixture {};

struct Segment {
    int x1, y1, x2, y2;
};

TEST_F(GraphLineTest, LineToDrawsFromTheStartAndStopsBeforeTheEnd) {
    const std::vector<Segment> segments = {
        {10, 10, 60, 10},   {60, 20, 10, 20},    {30, 30, 30, 90},     {40, 90, 40, 30},
        {50, 50, 90, 70},   {90, 100, 50, 80},   {100, 100, 110, 160}, {150, 160, 140, 100},
        {200, 10, 240, 50}, {240, 100, 200, 60},
    };
    for (const Segment& s : segments) {
        graph.ClearDevice();
        graph.MoveTo(s.x1, s.y1);
        graph.LineTo(s.x2, s.y2);
        EXPECT_TRUE(Lit(s.x1, s.y1)) << s.x1 << "," << s.y1;
        EXPECT_FALSE(Lit(s.x2, s.y2)) << s.x2 << "," << s.y2;
        EXPECT_EQ(CountLit(), std::max(std::abs(s.x2 - s.x1), std::abs(s.y2 - s.y1)));
        EXPECT_EQ(graph.CurrentPosition(), QPoint(s.x2, s.y2));
        // Every pixel lies within half a pixel of the exact line.
        const QImage& im = graph.BackingImage();
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x) {
                if (!Lit(x, y)) continue;
                const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
                const double distance = std::abs(dy * (x - s.x1) - dx * (y - s.y1)) / std::hypot(dx, dy);
                EXPECT_LE(distance, 0.71) << x << "," << y;
            }
    }
}

TEST_F(GraphLineTest, LineKeepsTheCurrentPosition) {
    graph.MoveTo(10, 10);
    graph.Line(0, 0, 100, 0);
    graph.LineTo(10, 50);
    for (int y = 10; y < 50; ++y) EXPECT_TRUE(Lit(10, y)) << y;
    EXPECT_FALSE(Lit(10, 50));
    EXPECT_FALSE(Lit(10, 9));
    EXPECT_TRUE(Lit(99, 0));
    EXPECT_FALSE(Lit(100, 0));
}

TEST_F(GraphLineTest, LineToItsOwnStartDrawsNothing) {
    graph.MoveTo(20, 20);
    graph.LineTo(20, 20);
    graph.SetLineStyle(0, 0, 3);
    graph.LineTo(20, 20);
    EXPECT_EQ(CountLit(), 0);
}

TEST_F(GraphLineTest, ViewportNeitherMovesTheOriginNorClips) {
    graph.MoveTo(30, 30);
    graph.SetViewPort(100, 100, 200, 200, true);
    EXPECT_EQ(graph.CurrentPosition(), QPoint(0, 0));
    const ViewPortType v = graph.GetViewSettings();
    EXPECT_EQ(v.x1, 100);
    EXPECT_EQ(v.y1, 100);
    EXPECT_EQ(v.x2, 200);
    EXPECT_EQ(v.y2, 200);
    EXPECT_TRUE(v.clip);
    EXPECT_EQ(graph.state().viewRightPlus1, 201);
    graph.Line(0, 0, 50, 50);
    EXPECT_EQ(Ink(), QRect(0, 0, 50, 50));
    graph.Line(150, 150, 300, 150);  // runs out of the viewport: not clipped
    EXPECT_TRUE(Lit(250, 150));
}

TEST_F(GraphLineTest, DottedLinesStayThinAndSolidOnesGetWide) {
    graph.SetLineStyle(1, 0, 3);
    graph.Line(0, 50, 120, 50);
    int dotted = 0;
    for (int x = 0; x < 120; ++x) {
        dotted += Lit(x, 50);
        EXPECT_FALSE(Lit(x, 49));
        EXPECT_FALSE(Lit(x, 51));
    }
    EXPECT_GT(dotted, 30);
    EXPECT_LT(dotted, 90);

    graph.SetLineStyle(0, 0, 3);
    graph.Line(0, 100, 120, 100);
    for (int x = 5; x < 115; ++x) {
        EXPECT_TRUE(Lit(x, 99) && Lit(x, 100) && Lit(x, 101)) << x;
        EXPECT_FALSE(Lit(x, 98) || Lit(x, 102)) << x;
    }
}

TEST_F(GraphLineTest, EachStyleHasItsOwnDashes) {
    // Lit runs along a horizontal line, from its start.
    auto runs = [&](int style) {
        graph.ClearDevice();
        graph.SetLineStyle(style, 0x1234, 1);
        graph.Line(0, 10, 200, 10);
        std::vector<int> r;
        int length = 0;
        bool on = true;
        for (int x = 0; x < 200; ++x) {
            if (Lit(x, 10) == on) {
                ++length;
                continue;
            }
            r.push_back(length);
            length = 1;
            on = !on;
        }
        return r;
    };
    EXPECT_TRUE(runs(0).empty());  // one unbroken run
    EXPECT_TRUE(runs(4).empty());  // the user pattern draws solid
    const std::vector<int> dotted = runs(1), dashDot = runs(2), dashed = runs(3);
    ASSERT_GE(dotted.size(), 4u);
    ASSERT_GE(dashDot.size(), 4u);
    ASSERT_GE(dashed.size(), 4u);
    EXPECT_EQ(dotted[0], dotted[1]);    // dots: equal marks and gaps
    EXPECT_GT(dashed[0], dashed[1]);    // dashes: long marks, short gaps
    EXPECT_GT(dashDot[0], dashDot[2]);  // dash, gap, dot, gap
    EXPECT_NE(dotted[0], dashed[0]);
}

TEST_F(GraphLineTest, XorTwiceRestoresThePicture) {
    graph.SetFillStyle(1, 3);
    graph.FillEllipse(150, 120, 60, 40);
    graph.SetColor(14);
    graph.OutTextXY(20, 20, "XOR");
    const QImage before = graph.BackingImage().copy();
    graph.SetWriteMode(1);
    graph.SetColor(12);
    for (int pass = 0; pass < 2; ++pass) {
        graph.Line(0, 120, 319, 120);  // cross hairs
        graph.Line(150, 0, 150, 239);
        graph.SetLineStyle(0, 0, 3);
        graph.Line(10, 200, 300, 30);  // a wide line too
        graph.SetLineStyle(0, 0, 1);
        if (pass == 0) {
            EXPECT_NE(graph.BackingImage(), before);
            EXPECT_EQ(At(150, 100), (qRgb(0, 128, 128) ^ qRgb(255, 0, 0)) | 0xFF000000u);
        }
    }
    EXPECT_EQ(graph.BackingImage(), before);
}

TEST_F(GraphLineTest, WriteModesCombinePenAndPixel) {
    struct Case {
        int mode;
        QRgb expected;
    };
    // Pixel cyan (0, 128, 128), pen light red (255, 0, 0).
    const std::vector<Case> cases = {
        {0, qRgb(255, 0, 0)}, {1, qRgb(255, 128, 128)}, {2, qRgb(255, 128, 128)},
        {3, qRgb(0, 0, 0)},   {4, qRgb(0, 127, 127)},
    };
    for (const Case& c : cases) {
        graph.SetWriteMode(0);
        graph.SetBkColor(3);
        graph.ClearDevice();
        graph.SetColor(12);
        graph.SetWriteMode(c.mode);
        graph.Line(10, 10, 20, 10);
        EXPECT_EQ(At(15, 10), c.expected) << c.mode;
        EXPECT_EQ(At(15, 11), qRgb(0, 128, 128)) << c.mode;
    }
}

TEST_F(GraphLineTest, OnlyTheWindowEdgesClipEvenHugeCoordinates) {
    graph.Line(-1000000000, 5, 1000000000, 5);
    for (int x = 0; x < 320; ++x) EXPECT_TRUE(Lit(x, 5)) << x;
    graph.ClearDevice();
    graph.Line(INT_MIN + 1, INT_MIN + 1, INT_MAX, INT_MAX);
    for (int d = 0; d < 240; ++d) EXPECT_TRUE(Lit(d, d)) << d;
    EXPECT_EQ(CountLit(), 240);
    graph.ClearDevice();
    graph.SetLineStyle(0, 0, 3);
    graph.Line(-1000000000, 50, 1000000000, 50);
    EXPECT_TRUE(Lit(0, 49) && Lit(160, 50) && Lit(319, 51));
}

TEST_F(GraphLineTest, DrawnPixelsAreMarkedForRepainting) {
    const QImage before = graph.BackingImage().copy();
    host.invalidated.clear();
    graph.Line(5, 200, 300, 7);
    graph.SetLineStyle(0, 0, 3);
    graph.Line(300, 200, 20, 20);
    graph.PutPixel(319, 239, 9);
    EXPECT_TRUE(host.Covers(before, graph.BackingImage()));
}

}  // namespace
}  // namespace vesk::test
