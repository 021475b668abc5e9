#include <gtest/gtest.h>

#include <sstream>

#include "ScanTestPrinting.h"
#include "scandata/ReadScanLine.h"

namespace vesk {
namespace {

std::vector<std::string> AllLines(const std::string& bytes) {
    std::istringstream in(bytes);
    std::vector<std::string> lines;
    while (auto line = ReadScanLine(in)) lines.push_back(*line);
    EXPECT_FALSE(ReadScanLine(in)) << "the end of the file stays the end";
    return lines;
}

struct LineEndCase {
    const char* name;
    const char* lineEnd;
    friend void PrintTo(const LineEndCase& row, std::ostream* os) { *os << '"' << row.name << '"'; }
};

class LineEnds : public ::testing::TestWithParam<LineEndCase> {};

TEST_P(LineEnds, SplitTheSameLinesWhateverTheLineEnd) {
    const std::string e = GetParam().lineEnd;
    // An empty line in the middle must survive: a lone CR must not swallow the next line end.
    EXPECT_EQ(AllLines("title" + e + "R 1 20" + e + e + "5.9 0.3" + e),
              (std::vector<std::string>{"title", "R 1 20", "", "5.9 0.3"}));
}

INSTANTIATE_TEST_SUITE_P(ReadScanLine, LineEnds,
                         ::testing::Values(LineEndCase{"LF", "\n"}, LineEndCase{"CRLF", "\r\n"},
                                           LineEndCase{"CR", "\r"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(ReadScanLine, MixedLineEndsAndTheFirstCharacterAfterALoneCr) {
    EXPECT_EQ(AllLines("a\r\nb\rc\nd"), (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST(ReadScanLine, EndOfFileCases) {
    EXPECT_TRUE(AllLines("").empty());
    EXPECT_EQ(AllLines("\r\n"), (std::vector<std::string>{""}));
    EXPECT_EQ(AllLines("last line without end"), (std::vector<std::string>{"last line without end"}));
}

TEST(ReadScanLine, LongLineKeepsItsFirst80Characters) {
    const std::string longLine = std::string(80, 'x') + "0123456789";
    EXPECT_EQ(AllLines(longLine + "\r\nnext\r\n"), (std::vector<std::string>{std::string(80, 'x'), "next"}));
}

TEST(ReadScanLine, KeepsLatin1AndControlBytes) {
    EXPECT_EQ(AllLines("\xB5m\x1A\t\r\n"), (std::vector<std::string>{"\xB5m\x1A\t"}));
}

}  // namespace
}  // namespace vesk
