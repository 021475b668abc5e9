// Graphics text: the size rule, character sizes, justification, the current position,
// rotation and the pixels drawn, measured on the picture.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GraphFixture.h"
#include "graph/TextSizeRule.h"

namespace vesk::test {
namespace {

TEST(TextSizeRuleTest, TargetWidthOfEightLetters) {
    struct Case {
        int font, size, width;
    };
    const std::vector<Case> cases = {
        {0, 1, 64},  {0, 2, 128}, {0, 12, 768}, {2, 4, 47},  {1, 12, 733},
        {1, 1, 110}, {1, 0, 110}, {3, 1, 129},  {3, 3, 161}, {4, 10, 800},
        {2, 5, 62},  {7, 3, 192}, {4, 7, 400},  {2, 9, 140}, {1, 2, 122},
    };
    // Font 2 size 5: 2800 / 45 = 62.2; font 3 size 3: 12900 / 80 = 161.25; font 1 size 2:
    // 11000 / 90 = 122.2 (rounded to the nearest).
    for (const Case& c : cases) {
        EXPECT_EQ(TextTargetWidth(c.font, static_cast<std::uint8_t>(c.size)), c.width)
            << c.font << "/" << c.size;
    }
}

class GraphTextTest : public GraphFixture {
  protected:
    // Ink of the text drawn at (x, y) on a cleared picture.
    QRect InkOf(int x, int y, const std::string& text) {
        graph.ClearDevice();
        graph.OutTextXY(x, y, text);
        return Ink();
    }
};

// The font has whole pixel sizes, so the width of "WWWWWWWW" lands within one size step
// (8 x 0.6 pixels per pixel of em size, about 5 pixels) of the target.
constexpr int kSizeStep = 6;

TEST_F(GraphTextTest, SizeRuleFixesTheWidthOfEightLetters) {
    struct Case {
        int font, size;
    };
    const std::vector<Case> cases = {{0, 1}, {0, 2}, {0, 3}, {2, 4}, {1, 1}, {3, 2}, {4, 5}};
    for (const Case& c : cases) {
        graph.SetTextStyle(c.font, 0, c.size);
        const int target = TextTargetWidth(c.font, static_cast<std::uint8_t>(c.size));
        EXPECT_NEAR(graph.TextWidth("WWWWWWWW"), target, kSizeStep) << c.font << "/" << c.size;
        EXPECT_EQ(graph.state().textFont, c.font);
        EXPECT_EQ(graph.state().charSize, c.size);
        EXPECT_EQ(graph.state().fontFace, "Courier New");
    }
    graph.SetTextStyle(0, 1, 1);  // the direction argument does not turn the text
    EXPECT_EQ(graph.state().textDirection, 0);
    EXPECT_EQ(graph.state().textAngle, 0);
}

TEST_F(GraphTextTest, DefaultTextIsEightPixelsPerCharacter) {
    EXPECT_NEAR(graph.TextWidth("WWWWWWWW"), 64, kSizeStep);
    // Fixed pitch: every character advances alike.
    EXPECT_EQ(graph.TextWidth("iiii"), graph.TextWidth("WWWW"));
    const QRect ink = InkOf(10, 10, "WWWWWWWW");
    EXPECT_NEAR(ink.width(), graph.TextWidth("WWWWWWWW"), 3);
}

TEST_F(GraphTextTest, UserCharSizeTriplesHeightAndWidth) {
    graph.SetTextStyle(0, 0, 2);
    const int w = graph.TextWidth("WWWWWWWW"), h = graph.TextHeight("W");
    EXPECT_NEAR(w, 128, kSizeStep);
    graph.SetUserCharSize(45, 10, 30, 10);
    EXPECT_NEAR(graph.TextHeight("W"), 3 * h, 3);
    EXPECT_NEAR(graph.TextWidth("WWWWWWWW"), 3 * w, 3 * kSizeStep);
    EXPECT_EQ(graph.state().fontWidth, 0);
    // Again: the factors apply to the size of SetTextStyle, they do not pile up.
    graph.SetUserCharSize(45, 10, 30, 10);
    EXPECT_NEAR(graph.TextHeight("W"), 3 * h, 3);
}

TEST_F(GraphTextTest, TextIsDrawnInThePenColourWithoutSmoothing) {
    graph.SetTextStyle(2, 0, 4);
    graph.SetUserCharSize(30, 10, 30, 10);
    graph.SetColor(14);
    graph.OutTextXY(5, 5, "Graph 0.5 \xD6g");  // Latin-1 letters too
    const QImage& im = graph.BackingImage();
    int lit = 0;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x) {
            if (!Lit(x, y)) continue;
            ++lit;
            ASSERT_EQ(At(x, y), qRgb(255, 255, 0)) << x << "," << y;
        }
    EXPECT_GT(lit, 100);
}

struct JustifyCase {
    int horizontal, vertical;
};

class GraphJustifyTest : public GraphTextTest, public ::testing::WithParamInterface<JustifyCase> {};

TEST_P(GraphJustifyTest, ReferencePointSitsWhereTheJustificationSays) {
    const JustifyCase c = GetParam();
    graph.SetTextStyle(0, 0, 3);
    graph.SetTextJustify(c.horizontal, c.vertical);
    const std::string text = "HHHHH";
    const int width = graph.TextWidth(text), height = graph.TextHeight(text);
    const QRect ink = InkOf(160, 120, text);
    ASSERT_FALSE(ink.isEmpty());
    // Horizontal: the letters' ink lies within 3 pixels of the advance box.
    const int left = c.horizontal == 0 ? 160 : c.horizontal == 1 ? 160 - width / 2 : 160 - width;
    EXPECT_NEAR(ink.left(), left, 4);
    EXPECT_NEAR(ink.right(), left + width - 1, 4);
    // Vertical: capitals stand on the baseline; the cell reaches a descent below it.
    if (c.vertical == 2) {  // top of the cell at the reference point
        EXPECT_GE(ink.top(), 120);
        EXPECT_LT(ink.bottom(), 120 + height);
        EXPECT_LE(ink.top(), 120 + height / 3);
    } else if (c.vertical == 1) {  // baseline at the reference point
        EXPECT_NEAR(ink.bottom(), 119, 1);
    } else {  // bottom of the cell at the reference point
        EXPECT_LT(ink.bottom(), 120);
        EXPECT_GT(ink.bottom(), 120 - height / 2);
        EXPECT_GE(ink.top(), 120 - height);
    }
    // The current position moves along the text for left justification, back for
    // right, and stays for centred text.
    const int expectedX = c.horizontal == 0 ? 160 + width : c.horizontal == 1 ? 160 : 160 - width;
    EXPECT_EQ(graph.CurrentPosition(), QPoint(expectedX, 120));
}

std::string JustifyName(const ::testing::TestParamInfo<JustifyCase>& p) {
    static const char* const kHorizontal[] = {"Left", "Centre", "Right"};
    static const char* const kVertical[] = {"Bottom", "Baseline", "Top"};
    return std::string(kHorizontal[p.param.horizontal]) + kVertical[p.param.vertical];
}

INSTANTIATE_TEST_SUITE_P(All, GraphJustifyTest,
                         ::testing::Values(JustifyCase{0, 0}, JustifyCase{0, 1}, JustifyCase{0, 2},
                                           JustifyCase{1, 0}, JustifyCase{1, 1}, JustifyCase{1, 2},
                                           JustifyCase{2, 0}, JustifyCase{2, 1}, JustifyCase{2, 2}),
                         JustifyName);

TEST_F(GraphTextTest, ConsecutiveOutTextContinuesTheLine) {
    graph.SetTextStyle(0, 0, 2);
    graph.OutTextXY(10, 10, "AB");
    EXPECT_EQ(graph.CurrentPosition(), QPoint(10 + graph.TextWidth("AB"), 10));
    graph.OutText("C");
    EXPECT_EQ(graph.CurrentPosition(), QPoint(10 + graph.TextWidth("AB") + graph.TextWidth("C"), 10));
    const QRect pieces = Ink();
    const QRect whole = InkOf(10, 10, "ABC");
    EXPECT_EQ(pieces.top(), whole.top());
    EXPECT_EQ(pieces.bottom(), whole.bottom());
    EXPECT_NEAR(pieces.left(), whole.left(), 1);
    EXPECT_NEAR(pieces.right(), whole.right(), 1);
    EXPECT_LE(pieces.height(), graph.TextHeight("ABC"));
}

TEST_F(GraphTextTest, NinetyDegreesWritesUpwards) {
    graph.SetTextStyle(0, 0, 2);
    const int width = graph.TextWidth("WWWWW"), height = graph.TextHeight("W");
    graph.SetTextAttributes(0, 90);
    EXPECT_EQ(graph.state().textDirection, 1);
    EXPECT_EQ(graph.TextWidth("WWWWW"), width);  // extent along the writing direction
    const QRect ink = InkOf(100, 200, "WWWWW");
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GT(ink.height(), ink.width());
    // Left and top justification: the text runs up from the reference point and its top
    // faces left, so the glyphs lie right of it.
    EXPECT_NEAR(ink.bottom(), 199, 3);
    EXPECT_NEAR(ink.top(), 200 - width, 3);
    EXPECT_GE(ink.left(), 100);
    EXPECT_LT(ink.right(), 100 + height);
    EXPECT_EQ(graph.CurrentPosition(), QPoint(100, 200 - width));
    graph.SetTextAttributes(0, 0);
    const QRect flat = InkOf(100, 200, "WWWWW");
    EXPECT_GT(flat.width(), flat.height());
    EXPECT_EQ(graph.state().textDirection, 0);
}

TEST_F(GraphTextTest, TextAttributesKeepTheResultCode) {
    graph.SetGraphMode(3);
    graph.SetTextAttributes(1, 0);
    EXPECT_EQ(graph.GraphResult(), -10);
    EXPECT_EQ(graph.state().fontStyle, 1);
}

TEST_F(GraphTextTest, StyleBitsChangeTheGlyphs) {
    graph.SetTextStyle(0, 0, 3);
    graph.OutTextXY(10, 10, "Bold");
    const int regular = CountLit();
    graph.SetTextAttributes(1, 0);
    graph.ClearDevice();
    graph.OutTextXY(10, 10, "Bold");
    EXPECT_GT(CountLit(), regular);
    graph.SetTextAttributes(4, 0);  // underline: a line below the letters
    const QRect plain = [&] {
        graph.SetTextAttributes(0, 0);
        return InkOf(10, 10, "ace");
    }();
    graph.SetTextAttributes(4, 0);
    const QRect underlined = InkOf(10, 10, "ace");
    EXPECT_GT(underlined.bottom(), plain.bottom());
}

TEST_F(GraphTextTest, TextIsMarkedForRepainting) {
    graph.SetTextStyle(2, 0, 4);
    graph.SetUserCharSize(45, 10, 30, 10);
    const QImage before = graph.BackingImage().copy();
    host.invalidated.clear();
    graph.OutTextXY(20, 20, "Jg\xC4");
    graph.SetTextAttributes(2, 90);
    graph.OutTextXY(250, 230, "yjQ");
    graph.SetTextJustify(1, 1);
    graph.SetTextAttributes(0, 30);
    graph.OutTextXY(160, 120, "centred");
    EXPECT_TRUE(host.Covers(before, graph.BackingImage()));
}

}  // namespace
}  // namespace vesk::test
