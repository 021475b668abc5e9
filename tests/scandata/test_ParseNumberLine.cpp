#include <gtest/gtest.h>

#include <vector>

#include "ScanTestPrinting.h"
#include "ScriptedConsoleHost.h"
#include "loading/ConsoleNumberLine.h"

namespace vesk {
namespace {

std::vector<double> Numbers(const NumberLine& line) {
    std::vector<double> v;
    for (double x : line.numbers) v.push_back(x);
    return v;
}

struct ParseCase {
    const char* line;
    std::vector<double> expected;  // empty: count 0
    friend void PrintTo(const ParseCase& row, std::ostream* os) { *os << '"' << row.line << '"'; }
};

class ParseNumberLineCases : public ::testing::TestWithParam<ParseCase> {};

// Values are decimal literals converted by the same correctly rounded conversion, so
// they compare exactly.
TEST_P(ParseNumberLineCases, GivesTheNumbersOfTheLine) {
    const NumberLine parsed = ParseNumberLine(GetParam().line);
    EXPECT_EQ(parsed.count, static_cast<int>(GetParam().expected.size()));
    EXPECT_EQ(Numbers(parsed), GetParam().expected);
    EXPECT_FALSE(parsed.rangeFlag);
    // The data lines of a scan take the first two numbers of the same parse, or none.
    double first = -1, second = -1;
    const bool two = FirstTwoNumbers(GetParam().line, first, second);
    ASSERT_EQ(two, GetParam().expected.size() >= 2);
    if (two) {
        EXPECT_EQ(first, GetParam().expected[0]);
        EXPECT_EQ(second, GetParam().expected[1]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    ParseNumberLine, ParseNumberLineCases,
    ::testing::Values(ParseCase{"5.9 0.3 0.012", {5.9, 0.3, 0.012}},  // all numbers, also beyond two
                      ParseCase{"   5.8999    0.00000E+00", {5.8999, 0.0}},
                      ParseCase{"   5.8530  9.10000E-0002   3.30000E-0003",
                                {5.853, 0.091, 0.0033}},         // 4-digit exponents
                      ParseCase{"1.5e-3 2E2", {1.5e-3, 200.0}},  // either exponent letter
                      ParseCase{"+5 -6 .5 5.", {5.0, -6.0, 0.5, 5.0}},
                      ParseCase{"R 1 20.0", {1.0, 20.0}},  // R is a separator
                      ParseCase{"3 xyz 4", {3.0, 4.0}},    // letters from F on separate
                      ParseCase{"1\t2\xB5"
                                "3",
                                {1.0, 2.0, 3.0}},  // tab and Latin-1 bytes separate
                      ParseCase{"6.5 -0.7", {6.5, -0.7}},
                      ParseCase{"1e-400", {0.0}},  // below the double range: 0
                      ParseCase{"1,5 2", {}},      // decimal comma: malformed
                      ParseCase{"12/05 7", {}},    // a date
                      ParseCase{"3 abc 4", {}},    // letters A-E form a token
                      ParseCase{"3 E 4", {}}, ParseCase{"2;3", {}}, ParseCase{"1.2.3", {}},
                      ParseCase{"1 2 3- 4", {}},  // a late bad token drops the earlier ones
                      ParseCase{"1e400", {}},     // beyond the double range
                      ParseCase{"", {}}, ParseCase{"   ", {}}));

// ---- console mode ----

struct RangeCase {
    const char* typed;
    bool rangeFlag;
    std::vector<double> expected;
    friend void PrintTo(const RangeCase& row, std::ostream* os) { *os << '"' << row.typed << '"'; }
};

class TypedNumberLines : public ::testing::TestWithParam<RangeCase> {};

TEST_P(TypedNumberLines, RangeDashAtPositionTwoToFour) {
    testing::ScriptedConsole c;
    c.host.Type(std::string(GetParam().typed) + "\r");
    const NumberLine parsed = ParseNumberLine(c.console);
    EXPECT_EQ(parsed.rangeFlag, GetParam().rangeFlag);
    EXPECT_EQ(Numbers(parsed), GetParam().expected);
    EXPECT_EQ(c.host.keysLeft(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    ParseNumberLine, TypedNumberLines,
    ::testing::Values(RangeCase{"3-7", true, {3.0, 7.0}}, RangeCase{"10-20", true, {10.0, 20.0}},
                      RangeCase{"100-200", true, {100.0, 200.0}},
                      RangeCase{"1000-2000", false, {}},  // position 5: a malformed token
                      RangeCase{"-5", false, {-5.0}},     // position 1 is a sign
                      RangeCase{"2 5 9", false, {2.0, 5.0, 9.0}}));

TEST(ParseNumberLineConsole, TypedTextIsReturnedWithTheRangeDashBlanked) {
    testing::ScriptedConsole c;
    c.host.Type("3-7\r");
    EXPECT_EQ(ParseNumberLine(c.console).text, "3 7");
    EXPECT_EQ(c.Row(1), "3-7") << "the screen keeps what was typed";
}

TEST(ParseNumberLineConsole, EmptyLineIsAskedAgain) {
    testing::ScriptedConsole c;
    c.host.Type("\r\r4\r");
    const NumberLine parsed = ParseNumberLine(c.console);
    EXPECT_EQ(Numbers(parsed), std::vector<double>{4.0});
    EXPECT_EQ(c.console.WhereY(), 4) << "two empty rows, then the answer row, then the next row";
}

TEST(ParseNumberLineConsole, NothingButEmptyLinesNeverReturns) {
    testing::ScriptedConsole c;
    c.host.Type("\r\r\r");
    try {
        ParseNumberLine(c.console);
        FAIL() << "returned on an empty line";
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.code(), 3);  // the scripted host ran out of keys while the editor waited
    }
}

TEST(ParseNumberLineConsole, LineIsEditedBeforeParsing) {
    testing::ScriptedConsole c;
    c.host.Type("12");
    c.host.Press(ExtKey::Home);
    c.host.Type("5 \r");  // inserted at the start: "5 12"
    EXPECT_EQ(Numbers(ParseNumberLine(c.console)), (std::vector<double>{5.0, 12.0}));
}

}  // namespace
}  // namespace vesk
