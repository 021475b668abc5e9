// What the user sees while a scan is read: the listing of the one-by-one mode, the clear
// after the header, and the point-overflow stop.
#include <gtest/gtest.h>

#include "ScanFileFixture.h"
#include "ScriptedConsoleHost.h"
#include "scandata/ReadScanFile.h"

namespace vesk {
namespace {

using testing::kAbsorbanceHeader;
using testing::PointLines;
using testing::ScanLines;

ScanReaderOptions OneByOne() { return ScanReaderOptions{'R', 3.0, false, false, false}; }
ScanReaderOptions Simultaneously() { return ScanReaderOptions{'R', 3.0, true, false, false}; }

class ReadScanOnConsole : public testing::ScanFileFixture {
  protected:
    std::string Scan(const std::vector<std::string>& leading, int points) {
        std::vector<std::string> lines = leading;
        for (const auto& l : PointLines(5.9, 0.0005, points, 0.5)) lines.push_back(l);
        return WriteScan("scan.ra1", lines);
    }
    testing::ScriptedConsole c;
    TraceStore store;
};

TEST_F(ReadScanOnConsole, OneByOneListsTheLinesThenTheHeaderValues) {
    const std::string path = Scan({"BSA 1 mg/ml", "second", "third", kAbsorbanceHeader}, 25);
    const ScanReadResult r = ReadScanFile(c.console, path, OneByOne(), store);
    ASSERT_TRUE(r.accepted());
    ASSERT_EQ(c.host.clearedScreens.size(), 1u);
    const auto& before = c.host.clearedScreens[0];
    EXPECT_EQ(before[0], "1 BSA 1 mg/ml");
    EXPECT_EQ(before[1], "2 second");
    EXPECT_EQ(before[2], "3 third");
    EXPECT_EQ(before[3], std::string("4 ") + kAbsorbanceHeader);
    EXPECT_EQ(before[4], "");
    // Run time 1.2e10 / (pi * 40000 / 30)^2 = 683.9 s.
    EXPECT_EQ(c.Row(1), "cell               :      1");
    EXPECT_EQ(c.Row(2), "temperature        :   20.0");
    EXPECT_EQ(c.Row(3), "wavelength         :    280");
    EXPECT_EQ(c.Row(4), "rotor speed        :  40000");
    EXPECT_EQ(c.Row(5), "running time (sec) :    684");
    EXPECT_EQ(c.Row(6), "");
}

TEST_F(ReadScanOnConsole, SimultaneousLoadingOnlyClearsTheScreen) {
    c.console.WriteLn("earlier text");
    const ScanReadResult r =
        ReadScanFile(c.console, Scan({"title", kAbsorbanceHeader}, 25), Simultaneously(), store);
    ASSERT_TRUE(r.accepted());
    ASSERT_EQ(c.host.clearedScreens.size(), 1u);
    EXPECT_EQ(c.host.clearedScreens[0][0], "earlier text");
    EXPECT_EQ(c.host.clearedScreens[0][1], "");
    for (int y = 1; y <= 25; ++y) EXPECT_EQ(c.Row(y), "") << "row " << y;
}

TEST_F(ReadScanOnConsole, FileWithoutHeaderIsListedButNotCleared) {
    const ScanReadResult r = ReadScanFile(c.console, Scan({"title", "no header"}, 1), OneByOne(), store);
    EXPECT_EQ(r.reason, ScanRejectReason::NoHeader);
    EXPECT_TRUE(c.host.clearedScreens.empty());
    EXPECT_EQ(c.Row(1), "1 title");
    EXPECT_EQ(c.Row(2), "2 no header");
}

TEST_F(ReadScanOnConsole, RejectedHeaderClearsWithoutValues) {
    const ScanReadResult r =
        ReadScanFile(c.console, Scan({"title", "R 1 20.0 40000 12/05 1.2E+10 280 2"}, 25), OneByOne(), store);
    EXPECT_EQ(r.reason, ScanRejectReason::HeaderCharacter);
    EXPECT_EQ(c.host.clearedScreens.size(), 1u);
    EXPECT_EQ(c.Row(1), "");
}

TEST_F(ReadScanOnConsole, ExactlyTheLimitLoads) {
    EXPECT_TRUE(ReadScanFile(c.console, Scan({"title", kAbsorbanceHeader}, 2205), Simultaneously(), store)
                    .accepted());
}

TEST_F(ReadScanOnConsole, PointOverflowEndsTheProgramAfterEnter) {
    const std::string path = Scan({"title", kAbsorbanceHeader}, 2206);
    c.host.Type("\r");
    try {
        ReadScanFile(c.console, path, Simultaneously(), store);
        FAIL() << "the overflow returned";
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.kind(), ProgramEnd::Kind::Exit);
        EXPECT_EQ(end.code(), 0);
    }
    EXPECT_EQ(c.host.clearedScreens.size(), 2u) << "once after the header, once for the message";
    EXPECT_EQ(c.Row(1), "to much data points !");
    EXPECT_EQ(c.ForegroundAt(1, 1), LightMagenta);
    EXPECT_EQ(c.console.TextAttr() & 0x0F, White);
    EXPECT_EQ(c.host.keysLeft(), 0u);
}

TEST_F(ReadScanOnConsole, PointOverflowWaitsForEnter) {
    const std::string path = Scan({"title", kAbsorbanceHeader}, 2206);
    c.host.Type("x");  // not Enter: the program keeps waiting until the script runs out
    try {
        ReadScanFile(c.console, path, Simultaneously(), store);
        FAIL() << "the overflow returned";
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.kind(), ProgramEnd::Kind::Terminated);
        EXPECT_EQ(end.code(), 3);
    }
}

}  // namespace
}  // namespace vesk
