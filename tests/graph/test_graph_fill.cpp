// Filled ellipses with their patterns, pixels and clearing.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "GraphFixture.h"

namespace vesk::test {
namespace {

class GraphFillTest : public GraphFixture {};

TEST_F(GraphFillTest, EllipseCoversExactlyTheRadiiAroundTheCentre) {
    struct Radii {
        int rx, ry;
    };
    const std::vector<Radii> radii = {{1, 1}, {2, 2}, {3, 1}, {1, 4}, {5, 8}, {10, 4}, {30, 20}};
    for (const Radii& r : radii) {
        graph.ClearDevice();
        graph.FillEllipse(100, 80, static_cast<std::uint16_t>(r.rx), static_cast<std::uint16_t>(r.ry));
        EXPECT_EQ(Ink(), QRect(100 - r.rx, 80 - r.ry, 2 * r.rx + 1, 2 * r.ry + 1)) << r.rx << "x" << r.ry;
        EXPECT_TRUE(Lit(100, 80));
    }
    graph.ClearDevice();
    graph.FillEllipse(50, 50, 2, 2);
    EXPECT_EQ(Ink(), QRect(48, 48, 5, 5));
}

TEST_F(GraphFillTest, OutlineTakesThePenAndInteriorTheFillColour) {
    graph.SetColor(14);
    graph.SetFillStyle(1, 12);
    graph.FillEllipse(100, 100, 10, 10);
    EXPECT_EQ(At(100, 100), qRgb(255, 0, 0));
    EXPECT_EQ(At(90, 100), qRgb(255, 255, 0));
    EXPECT_EQ(At(110, 100), qRgb(255, 255, 0));
    EXPECT_EQ(At(100, 90), qRgb(255, 255, 0));
}

TEST_F(GraphFillTest, EmptyPatternFillsWithTheBackground) {
    graph.SetBkColor(1);
    graph.ClearDevice();
    graph.SetBkColor(2);
    graph.SetFillStyle(0, 0);
    graph.FillEllipse(100, 100, 20, 20);
    EXPECT_EQ(At(100, 100), qRgb(0, 128, 0));
    EXPECT_EQ(At(60, 60), qRgb(0, 0, 128));
}

// The interior of a large hatched ellipse over a blue picture: only hatch lines in the
// fill colour (yellow) and gaps in the background colour (green) appear.
struct HatchCase {
    int pattern;
    bool rows, columns, rising, falling;  // which line families the hatch holds
};

class GraphHatchTest : public GraphFixture, public ::testing::WithParamInterface<HatchCase> {};

TEST_P(GraphHatchTest, HatchLinesAndBackgroundGaps) {
    const HatchCase c = GetParam();
    graph.SetBkColor(1);
    graph.ClearDevice();
    graph.SetBkColor(2);
    graph.SetColor(14);
    graph.SetFillStyle(c.pattern, 14);
    graph.FillEllipse(160, 120, 100, 100);
    const QRgb yellow = qRgb(255, 255, 0), green = qRgb(0, 128, 0);
    const QRect inner(130, 90, 64, 64);  // well inside the outline
    int lines = 0, gaps = 0;
    std::set<int> rowsLit, colsLit, sums, differences;
    for (int y = inner.top(); y <= inner.bottom(); ++y) {
        for (int x = inner.left(); x <= inner.right(); ++x) {
            const QRgb p = At(x, y);
            ASSERT_TRUE(p == yellow || p == green) << x << "," << y;
            if (p != yellow) {
                ++gaps;
                continue;
            }
            ++lines;
            rowsLit.insert(y % 8);
            colsLit.insert(x % 8);
            sums.insert((x + y) % 8);
            differences.insert(((x - y) % 8 + 8) % 8);
        }
    }
    EXPECT_GT(lines, 0);
    EXPECT_GT(gaps, lines);  // thin lines, wide gaps
    // A single family of lines hits only one residue of its own kind.
    if (c.rows && !c.columns && !c.rising && !c.falling) {
        EXPECT_EQ(rowsLit.size(), 1u);
    }
    if (c.columns && !c.rows && !c.rising && !c.falling) {
        EXPECT_EQ(colsLit.size(), 1u);
    }
    if (c.rising && !c.falling && !c.rows && !c.columns) {
        EXPECT_EQ(sums.size(), 1u);
    }
    if (c.falling && !c.rising && !c.rows && !c.columns) {
        EXPECT_EQ(differences.size(), 1u);
    }
    if (c.rows && c.columns) {
        // Full rows and full columns.
        int fullRows = 0, fullCols = 0;
        for (int y = inner.top(); y <= inner.bottom(); ++y) {
            bool all = true;
            for (int x = inner.left(); x <= inner.right(); ++x) all = all && At(x, y) == yellow;
            fullRows += all;
        }
        for (int x = inner.left(); x <= inner.right(); ++x) {
            bool all = true;
            for (int y = inner.top(); y <= inner.bottom(); ++y) all = all && At(x, y) == yellow;
            fullCols += all;
        }
        EXPECT_GT(fullRows, 0);
        EXPECT_GT(fullCols, 0);
    }
    if (c.rising && c.falling) {
        EXPECT_GT(sums.size(), 1u);
        EXPECT_GT(differences.size(), 1u);
    }
}

std::string HatchName(const ::testing::TestParamInfo<HatchCase>& p) {
    return "Pattern" + std::to_string(p.param.pattern);
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, GraphHatchTest,
    ::testing::Values(HatchCase{2, true, false, false, false}, HatchCase{3, false, false, true, false},
                      HatchCase{4, false, false, true, false}, HatchCase{5, false, false, false, true},
                      HatchCase{6, false, false, false, true}, HatchCase{7, true, true, false, false},
                      HatchCase{8, true, true, false, false}, HatchCase{9, false, false, true, true},
                      HatchCase{10, false, false, true, true}, HatchCase{11, false, true, false, false}),
    HatchName);

TEST_F(GraphFillTest, UserPatternRepeatsItsBitsLeftmostFirst) {
    FillPatternType rows{};
    rows[0] = 0x01;  // bit 0: the leftmost pixel of the top row
    rows[3] = 0x80;  // bit 7: the rightmost pixel of row 3
    graph.SetFillPattern(rows, 14);
    graph.SetFillStyle(12, 0);
    FillPatternType other{};
    other.fill(0xFF);
    graph.SetFillPattern(other, 12);  // the brush keeps the pattern it took
    graph.SetColor(14);
    graph.FillEllipse(160, 120, 100, 100);
    const QRgb yellow = qRgb(255, 255, 0), black = qRgb(0, 0, 0);
    for (int y = 96; y < 144; ++y) {
        for (int x = 136; x < 184; ++x) {
            const bool set = (x % 8 == 0 && y % 8 == 0) || (x % 8 == 7 && y % 8 == 3);
            EXPECT_EQ(At(x, y), set ? yellow : black) << x << "," << y;
        }
    }
    EXPECT_EQ(graph.state().patternImage.pixel(0, 0) | 0xFF000000u, qRgb(255, 0, 0));
}

TEST_F(GraphFillTest, XorEllipseTwiceRestores) {
    graph.SetBkColor(5);
    graph.ClearDevice();
    graph.SetColor(11);
    graph.SetFillStyle(7, 10);
    const QImage before = graph.BackingImage().copy();
    graph.SetWriteMode(1);
    graph.FillEllipse(100, 100, 30, 20);
    EXPECT_NE(graph.BackingImage(), before);
    graph.FillEllipse(100, 100, 30, 20);
    EXPECT_EQ(graph.BackingImage(), before);
}

TEST_F(GraphFillTest, PixelsAndClearing) {
    graph.PutPixel(3, 4, 20);
    EXPECT_EQ(At(3, 4), qRgb(128, 128, 0));
    graph.PutPixel(-1, 4, 1);  // outside the window: nothing
    graph.PutPixel(320, 4, 1);
    EXPECT_EQ(CountLit(), 1);
    graph.MoveTo(50, 50);
    graph.SetBkColor(4);
    graph.ClearDevice();
    EXPECT_EQ(graph.CurrentPosition(), QPoint(0, 0));
    const QImage& im = graph.BackingImage();
    for (int y = 0; y < im.height(); y += 7)
        for (int x = 0; x < im.width(); x += 7) ASSERT_EQ(At(x, y), qRgb(128, 0, 0));
}

TEST_F(GraphFillTest, EllipsesAreMarkedForRepainting) {
    graph.SetBkColor(3);
    graph.SetFillStyle(9, 14);
    const QImage before = graph.BackingImage().copy();
    host.invalidated.clear();
    graph.FillEllipse(10, 10, 20, 15);  // partly outside the window
    graph.FillEllipse(200, 150, 2, 2);
    EXPECT_TRUE(host.Covers(before, graph.BackingImage()));
}

}  // namespace
}  // namespace vesk::test
