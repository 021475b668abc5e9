// Number texts at the ticks and their character-by-character placement.
#include <gtest/gtest.h>

#include "hpgl/PlotNumbers.h"

namespace vesk {
namespace {

PlotGeometry Geometry() {
    PlotGeometry g;
    g.frameLeft = 1500, g.frameRight = 7800, g.frameBottom = 1500, g.frameTop = 6000;
    g.frameWidth = 6300, g.labelHeight = 109, g.radiusLabelY = 1223;
    g.digitStep = 210, g.dotStep = 130, g.tickLength = 60, g.dataHeight = 4200;
    return g;
}

const std::string E(1, PlotFile::kLabelEnd);

TEST(AbscissaNumberText, PointAtTheDecade) {
    struct Case {
        long long index;
        int exponent;
        const char* text;
    };
    const Case cases[] = {
        {65, -1, "6.5"},  {60, -1, "6.0"}, {5, -1, "0.5"}, {5, -2, "0.05"}, {-25, -2, "-0.25"},
        {-5, -1, "-0.5"}, {0, -1, "0"},    {3, 1, "30"},   {12, 0, "12"},   {-4, 1, "-40"},
    };
    for (const Case& c : cases) EXPECT_EQ(AbscissaNumberText(c.index, c.exponent), c.text) << c.index;
}

TEST(OrdinateNumberText, CommonDecimalsAndFactor) {
    OrdinateScale tenths;  // step 0.2
    tenths.mantissa = 2, tenths.exponent = -1, tenths.step = 0.2, tenths.decimals = 1;
    EXPECT_EQ(OrdinateNumberText(3, tenths), "0.6");
    EXPECT_EQ(OrdinateNumberText(-1, tenths), "-0.2");
    EXPECT_EQ(OrdinateNumberText(0, tenths), "0.0");
    EXPECT_EQ(OrdinateNumberText(7, tenths), "1.4");
    OrdinateScale tiny;  // step 5e-5, shown x10 with four decimals
    tiny.mantissa = 5, tiny.exponent = -5, tiny.step = 5e-5, tiny.decimals = 4, tiny.factor = 10;
    EXPECT_EQ(OrdinateNumberText(1, tiny), "0.0005");
    EXPECT_EQ(OrdinateNumberText(20, tiny), "0.0100");
    OrdinateScale large;
    large.mantissa = 2, large.exponent = 3, large.step = 2000;
    EXPECT_EQ(OrdinateNumberText(6, large), "12000");
    EXPECT_EQ(OrdinateNumberText(-1, large), "-2000");
}

TEST(AbscissaNumbers, CentredUnderTickCharacterByCharacter) {
    const PlotGeometry g = Geometry();
    PlotFile f;
    // "6.5" is 210 + 130 + 210 = 550 units wide: it starts 275 left of the tick.
    DrawAbscissaNumbers(f, g, {{3000, 65, true}, {3630, 66, false}, {4260, 0, true}}, {-1, 0.1, 10, 2, 60});
    EXPECT_EQ(f.text(), "PA2725,1223;LB6" + E + "\r\nPA2935,1223;LB." + E + "\r\nPA3065,1223;LB5" + E +
                            "\r\nPA4155,1223;LB0" + E + "\r\n");
}

TEST(OrdinateNumbers, RightAlignedLeftOfFrameAndLeftmostReturned) {
    const PlotGeometry g = Geometry();
    OrdinateScale s;
    s.mantissa = 5, s.exponent = -1, s.step = 0.5, s.decimals = 1;
    PlotFile f;
    // "0.5" and "10.0": the point advances half a DotStep (65); the texts end at 1440.
    const int leftmost = DrawOrdinateNumbers(f, g, {{2100, 1}, {5000, 20}}, s);
    EXPECT_EQ(f.text(), "PA955,1991;LB0" + E + "\r\nPA1165,1991;LB." + E + "\r\nPA1230,1991;LB5" + E +
                            "\r\nPA745,4891;LB1" + E + "\r\nPA955,4891;LB0" + E + "\r\nPA1165,4891;LB." + E +
                            "\r\nPA1230,4891;LB0" + E + "\r\n");
    EXPECT_EQ(leftmost, 745);
    PlotFile none;
    EXPECT_EQ(DrawOrdinateNumbers(none, g, {}, s), 1440);
}

TEST(CharacterSizeLine, ThreeDecimalsWithoutLeadingBlanks) {
    EXPECT_EQ(CharacterSizeLine(0.187, 0.269), "SI0.187,0.269;");
    EXPECT_EQ(CharacterSizeLine(0.5, 12.25), "SI0.500,12.250;");
}

}  // namespace
}  // namespace vesk
