// The run directory guards: nothing is overwritten without --force, and no file is left
// where the analysis would take it as part of the new series.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ScratchDirectory.h"
#include "simulate/RunDirectory.h"
#include "simulate/SimulateSettings.h"
#include "simulate/SimulatedRun.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;

// Gives each test a series of two absorbance scans for cell 1 in "run01" below its own scratch
// directory. The constructor only names that directory; it comes into being through Put or
// WriteRunDirectory.
class RunDirectoryGuard : public ::testing::Test {
  protected:
    RunDirectoryGuard() {
        settings.outputDirectory = (scratch.path() / "run01").string();
        settings.species = {{4.4, 6e-7, 0.8}};
        settings.scanCount = 2;
        // A coarse step keeps the simulated scans short: 1.23 cm in steps of 0.02 cm is about 62
        // points instead of some 400.
        settings.radialStep = 0.02;
        // Comes last so that the defaults follow from the values set above. SimulateRun is called
        // directly in these tests and needs them filled in.
        settings = WithDefaults(settings);
    }
    // Creates the run directory when needed and replaces a file of the same name.
    void Put(const std::string& name, const std::string& text = "old") {
        fs::create_directories(settings.outputDirectory);
        std::ofstream(fs::path(settings.outputDirectory) / name, std::ios::binary) << text;
    }
    // A file that is missing or cannot be opened reads as an empty string, which differs from the
    // "old" that Put writes.
    std::string Contents(const std::string& name) {
        std::ifstream in(fs::path(settings.outputDirectory) / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::string Dir() const { return settings.outputDirectory; }

    testing::ScratchDirectory scratch;
    SimulateSettings settings;
};

TEST_F(RunDirectoryGuard, CreatesTheDirectoryAndWritesTheSeries) {
    ASSERT_EQ(CheckRunDirectory(settings), "");
    ASSERT_EQ(WriteRunDirectory(settings, SimulateRun(settings)), "");
    EXPECT_TRUE(fs::exists(fs::path(Dir()) / "00001.RA1"));
    EXPECT_TRUE(fs::exists(fs::path(Dir()) / "00002.RA1"));
    // The series has two scans, so a third file would mean that the count was not kept.
    EXPECT_FALSE(fs::exists(fs::path(Dir()) / "00003.RA1"));
}

TEST_F(RunDirectoryGuard, ExistingFileIsKeptWithoutForce) {
    // The second file of the series is the one in the way, so a check of the first name alone
    // would miss it.
    Put("00002.RA1");
    EXPECT_EQ(CheckRunDirectory(settings), (fs::path(Dir()) / "00002.RA1").string() +
                                               " exists (--force overwrites the files of the series)");
    // The check by itself must leave the existing file as it was.
    EXPECT_EQ(Contents("00002.RA1"), "old");
    settings.force = true;
    ASSERT_EQ(CheckRunDirectory(settings), "");
    ASSERT_EQ(WriteRunDirectory(settings, SimulateRun(settings)), "");
    // The settings hold no title, so the new file begins with the 16 characters of the default
    // one; "old" is gone.
    EXPECT_EQ(Contents("00002.RA1").substr(0, 16), "Simulated sample");
}

// Number 3 would directly follow this series, but it belongs to the other optics; 00001.RA2 has a
// number of the series but another cell.
TEST_F(RunDirectoryGuard, FilesOfOtherCellsAndOpticsDoNotMatter) {
    Put("00001.RA2");
    Put("00003.IP1");
    Put("README");
    EXPECT_EQ(CheckRunDirectory(settings), "");
}

// Refused even with --force: such files would mix with the new series.
TEST_F(RunDirectoryGuard, NeighboursAndCaseVariantsAreRefusedEvenWithForce) {
    settings.force = true;
    settings.firstNumber = 2;  // writes 00002 and 00003
    struct Case {
        std::string existing, message;
    };
    // The series is 2 to 3. Files 1 and 4 adjoin it, and 5 still counts because only one number is
    // missing before it, even in lower case. 00003.ra1 differs from a file to be written in case
    // alone and gets a message of its own.
    const Case cases[] = {
        {"00001.RA1", Dir() +
                          " holds 00001.RA1, which the analysis would read as part of this series; remove it "
                          "or write to another directory"},
        {"00004.RA1", Dir() +
                          " holds 00004.RA1, which the analysis would read as part of this series; remove it "
                          "or write to another directory"},
        {"00005.ra1", Dir() +
                          " holds 00005.ra1, which the analysis would read as part of this series; remove it "
                          "or write to another directory"},
        {"00003.ra1", Dir() +
                          " holds 00003.ra1, which the file dialogue cannot tell from 00003.RA1; remove it "
                          "first"},
    };
    // The directory is emptied each time so that the message can only come from the one file of
    // the case.
    for (const Case& c : cases) {
        fs::remove_all(Dir());
        Put(c.existing);
        EXPECT_EQ(CheckRunDirectory(settings), c.message) << c.existing;
    }
    fs::remove_all(Dir());
    Put("00006.RA1");  // two missing numbers end the series before it
    EXPECT_EQ(CheckRunDirectory(settings), "");
}

// The output path itself names a plain file, so no run directory can be made there.
TEST_F(RunDirectoryGuard, PathThatIsAFileIsRefused) {
    std::ofstream(scratch.path() / "plain") << "x";
    settings.outputDirectory = (scratch.path() / "plain").string();
    EXPECT_EQ(CheckRunDirectory(settings), settings.outputDirectory + " exists and is not a directory");
}

TEST_F(RunDirectoryGuard, NotesLongDirectoryNamesAndTooManyScans) {
    settings.outputDirectory = "samples/xla/demo01";
    EXPECT_TRUE(RunDirectoryNotes(settings).empty());
    // A trailing slash must not change the result; "demo01" has exactly the six characters
    // allowed.
    settings.outputDirectory = "samples/xla/demo01/";
    EXPECT_TRUE(RunDirectoryNotes(settings).empty());
    // Two parts of the path are too long, and each gets its own note, in path order.
    settings.outputDirectory = "data/instrument/run2024";
    const auto notes = RunDirectoryNotes(settings);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0],
              "the file dialogue lists directories of up to six characters; 'instrument' is longer");
    EXPECT_EQ(notes[1], "the file dialogue lists directories of up to six characters; 'run2024' is longer");
    // Short names again, so that the only note left is the one about the scans; 501 is one above
    // the limit.
    settings.outputDirectory = "x/run01";
    settings.scanCount = 501;
    ASSERT_EQ(RunDirectoryNotes(settings).size(), 1u);
    EXPECT_EQ(RunDirectoryNotes(settings)[0],
              "the analysis program loads at most 500 scans; the later files are not read");
}

}  // namespace
}  // namespace vesk
