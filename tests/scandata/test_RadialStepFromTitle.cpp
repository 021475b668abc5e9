#include <gtest/gtest.h>

#include <optional>

#include "ScanTestPrinting.h"
#include "scandata/RadialStepFromTitle.h"

namespace vesk {
namespace {

struct TitleCase {
    const char* title;
    std::optional<double> step;
    friend void PrintTo(const TitleCase& row, std::ostream* os) { *os << '"' << row.title << '"'; }
};

class TitleStep : public ::testing::TestWithParam<TitleCase> {};

TEST_P(TitleStep, ThreeAttempts) {
    EXPECT_EQ(RadialStepFromTitle(GetParam().title), GetParam().step) << GetParam().title;
}

INSTANTIATE_TEST_SUITE_P(
    RadialStepFromTitle, TitleStep,
    ::testing::Values(TitleCase{"cm/pixel:  0.00071350165, Sample", 0.00071350165},
                      TitleCase{"cm/pixel:  0.00069667737, Sample", 0.00069667737},
                      TitleCase{"0.0007 step", 0.0007},         // first attempt
                      TitleCase{"xx0.0007", 0.0007},            // second attempt
                      TitleCase{"xxxx0.0007", 0.0007},          // third attempt
                      TitleCase{"xxxxxx0.0007", std::nullopt},  // would need a fourth
                      TitleCase{"xxcm/pixel 0.001", 0.001},     // "cm/pixel" after two characters
                      TitleCase{"cm/pixel", std::nullopt},      // no digit: no step
                      TitleCase{"cm/pixel: none", std::nullopt},
                      TitleCase{"cm/pixel: 5.0", std::nullopt},     // not "0."
                      TitleCase{"cm/pixel: 0.0000", std::nullopt},  // a step of 0 is no step
                      TitleCase{"CM/PIXEL: 0.001", std::nullopt},   // the marker is lower case
                      TitleCase{"BSA in PBS", std::nullopt}, TitleCase{"", std::nullopt}));

}  // namespace
}  // namespace vesk
