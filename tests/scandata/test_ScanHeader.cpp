#include <gtest/gtest.h>

#include <cmath>

#include "ScanTestPrinting.h"
#include "scandata/ScanHeader.h"

namespace vesk {
namespace {

struct RecognitionCase {
    const char* line;
    char signalType;
    bool isHeader;
    friend void PrintTo(const RecognitionCase& row, std::ostream* os) { *os << '"' << row.line << '"'; }
};

class HeaderRecognition : public ::testing::TestWithParam<RecognitionCase> {};

TEST_P(HeaderRecognition, FirstFiveCharacters) {
    EXPECT_EQ(IsScanHeaderLine(GetParam().line, GetParam().signalType), GetParam().isHeader)
        << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(ScanHeader, HeaderRecognition,
                         ::testing::Values(RecognitionCase{"R 1 20.0 40000 4000 1.2E+10 280 2", 'R', true},
                                           RecognitionCase{"P 1 20.0 40000 4000 1.2E+10 280 2", 'P', true},
                                           RecognitionCase{"P 1 20.0 40000 4000 1.2E+10 280 2", 'R', false},
                                           RecognitionCase{"R 1 20.0 40000 4000 1.2E+10 280 2", 'P', false},
                                           RecognitionCase{"r 1 20.0 40000", 'R', false},
                                           RecognitionCase{"R 0 20.0 40000", 'R', false},  // cell digit 1-9
                                           RecognitionCase{"R 9 03.9  9000", 'R', true},
                                           RecognitionCase{"R  1 20.0", 'R', false},
                                           RecognitionCase{"R 1 -5.0", 'R', false},
                                           RecognitionCase{"R 1 2", 'R', true},
                                           RecognitionCase{"R 1 ", 'R', false}));

struct ParseCase {
    const char* line;
    ScanRejectReason reason;
    friend void PrintTo(const ParseCase& row, std::ostream* os) { *os << '"' << row.line << '"'; }
};

class HeaderParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(HeaderParse, CharactersAndNumbers) {
    EXPECT_EQ(ParseScanHeader(GetParam().line).reason, GetParam().reason) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(
    ScanHeader, HeaderParse,
    ::testing::Values(ParseCase{"R 1 20.0 40000 4000 1.2E+10 280 2", ScanRejectReason::None},
                      ParseCase{"P 1 20.0 40000 4000 1.2E+10 280 2", ScanRejectReason::None},
                      ParseCase{"R 1 20.0 40000 4000 1.2e+10 280 2", ScanRejectReason::None},
                      ParseCase{"R 3 03.9  9000 0006137 3.8920E09 281 5 ", ScanRejectReason::None},
                      ParseCase{"R 1 1,5 40000 4000 1.2E+10 280 2", ScanRejectReason::HeaderCharacter},
                      ParseCase{"R 1 20.0 40000 12/05 1.2E+10 280 2", ScanRejectReason::HeaderCharacter},
                      ParseCase{"R 1 20.0 40000\t4000 1.2E+10 280 2", ScanRejectReason::HeaderCharacter},
                      ParseCase{"R 1 20.0 40000 4000 1.2E+10 280 x", ScanRejectReason::HeaderCharacter},
                      ParseCase{"R 1 20.0 40000 4000 1.2E+10 280", ScanRejectReason::HeaderTooFewNumbers},
                      ParseCase{"R 1 20.0 40000 4000 1.2E+1E 280 2", ScanRejectReason::HeaderTooFewNumbers},
                      ParseCase{"R 1 20.0 0 4000 1.2E+10 280 2", ScanRejectReason::HeaderNoRotorSpeed}));

TEST(ScanHeader, FieldsInFileOrder) {
    const ScanHeaderParse p = ParseScanHeader("P 4 19.9 50000 0000190 1.9906e09 675 50");
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(p.header.cell, 4);
    EXPECT_EQ(p.header.temperature, 19.9);
    EXPECT_EQ(p.header.rpm, 50000.0);
    EXPECT_EQ(p.header.elapsedTime, 190.0);
    EXPECT_EQ(p.header.omega2t, 1.9906e9);
    EXPECT_EQ(p.header.wavelength, 675.0);
    EXPECT_EQ(p.header.headerExtra, 50);
}

TEST(ScanHeader, CellAndExtraAreRounded) {
    const ScanHeaderParse p = ParseScanHeader("R 2.6 20 40000 4000 1.2E+10 280 4.5");
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(p.header.cell, 3);
    EXPECT_EQ(p.header.headerExtra, 5);
}

TEST(ScanHeader, RunTimeFromOmegaSquaredT) {
    const ScanHeaderParse p = ParseScanHeader("R 1 20.0 40000 4000 1.2E+10 280 2");
    ASSERT_TRUE(p.ok());
    const ScanTiming t = ScanTimingOf(p.header);
    // Reference in double precision; the reader computes in extended precision and rounds
    // once, so the two agree to a few units of the last place.
    const double omega = 3.14159265358979323846 * 40000.0 / 30.0;
    EXPECT_NEAR(t.omega2, omega * omega, 4e-16 * omega * omega);
    EXPECT_NEAR(t.runTime, 1.2e10 / (omega * omega), 1e-12);
    EXPECT_NEAR(t.runTimeError, std::fabs(4000.0 - 1.2e10 / (omega * omega)), 1e-12);
}

}  // namespace
}  // namespace vesk
