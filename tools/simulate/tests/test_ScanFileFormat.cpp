// The scan-file texts are byte for byte those of the instrument's files (the examples are
// lines of real files).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simulate/ScanFileFormat.h"
#include "simulate/ScanFileName.h"

namespace vesk {
namespace {

TEST(ScanFileFormat, HeaderLinesAsTheInstrumentWritesThem) {
    ScanHeaderLine interference{'P', 4, 19.9, 50000, 190, FormatOmega2t(1.9906e9), 675, 50, false};
    EXPECT_EQ(FormatHeaderLine(interference), "P 4 19.9 50000 0000190 1.9906E09 675 50");
    ScanHeaderLine absorbance{'R', 3, 3.9, 9000, 6137, FormatOmega2t(3.892e9), 281, 5, true};
    EXPECT_EQ(FormatHeaderLine(absorbance), "R 3 03.9  9000 0006137 3.8920E09 281 5 ");
}

TEST(ScanFileFormat, Omega2tHasFiveDigitsAndAnUnsignedTwoDigitExponent) {
    const std::vector<std::pair<double, std::string>> cases{
        {1.9906e9, "1.9906E09"}, {7.59704e10, "7.5970E10"}, {1.42e11, "1.4200E11"}, {123456.0, "1.2346E05"}};
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(FormatOmega2t(value), text);
        // what a reader gets back differs from the value by at most half a unit of the 5th digit
        EXPECT_NEAR(ParseOmega2t(text), value, 0.5e-4 * value);
    }
}

TEST(ScanFileFormat, DataLinesAsTheInstrumentWritesThem) {
    EXPECT_EQ(FormatAbsorbanceLine(5.853, 0.091, 0.0033), "   5.8530  9.10000E-0002   3.30000E-0003");
    EXPECT_EQ(FormatAbsorbanceLine(6.099, -0.5672, 0.1093), "   6.0990 -5.67200E-0001   1.09300E-0001");
    EXPECT_EQ(FormatAbsorbanceLine(6.106, -1.3928, 0.0504), "   6.1060 -1.39280E+0000   5.04000E-0002");
    EXPECT_EQ(FormatAbsorbanceLine(7.146, 1.0, 0.0), "   7.1460  1.00000E+0000   0.00000E+0000");
    EXPECT_EQ(FormatInterferenceLine(5.8999, 0.0), "   5.8999    0.00000E+00");
    EXPECT_EQ(FormatInterferenceLine(5.9007, -1.02851e-2), "   5.9007   -1.02851E-02");
    EXPECT_EQ(FormatInterferenceLine(7.2206, 1.62919), "   7.2206    1.62919E+00");
    // a negative zero must not print as "-0.00000E+00"
    EXPECT_EQ(FormatInterferenceLine(6.0, -0.0), "   6.0000    0.00000E+00");
    EXPECT_EQ(FormatAbsorbanceLine(6.0, -0.0, 0.0), "   6.0000  0.00000E+0000   0.00000E+0000");
}

TEST(ScanFileFormat, InterferenceTitleCarriesTheRadialStep) {
    EXPECT_EQ(InterferenceTitle(0.00071350165, "Sample"), "cm/pixel:  0.00071350165, Sample");
}

TEST(ScanFileName, FiveDigitsOpticsAndCell) {
    EXPECT_EQ(ScanFileName(1, Optics::Absorbance, 1), "00001.RA1");
    EXPECT_EQ(ScanFileName(129, Optics::Interference, 4), "00129.IP4");
    EXPECT_EQ(ScanFileName(99999, Optics::Absorbance, 8), "99999.RA8");
}

}  // namespace
}  // namespace vesk
