// The command line: options, values, defaults and the messages for what is wrong.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simulate/SimulateOptions.h"
#include "simulate/SimulateSettings.h"

namespace vesk {
namespace {

using Arguments = std::vector<std::string>;

// Mixes "--name value" with "--name=value" and sets values that differ from the defaults, so an
// option that is ignored shows up.
TEST(SimulateOptions, ReadsEveryKindOfValue) {
    // The second species starts with a minus sign and is given with "=". "--force" stands before
    // another option to show that it does not take "--noise" as its value. The title is one
    // argument although it contains blanks.
    const SimulateOptions o = ParseSimulateOptions({"--output",
                                                    "runs/demo01",
                                                    "--optics=interference",
                                                    "--cell",
                                                    "4",
                                                    "--rpm",
                                                    "40000",
                                                    "--temperature",
                                                    "4.5",
                                                    "--species",
                                                    "4.4,6e-7,0.8",
                                                    "--species=-2,1e-6,0.1",
                                                    "--synthetic-boundary",
                                                    "6.3",
                                                    "--seed",
                                                    "17",
                                                    "--title",
                                                    "BSA in PBS",
                                                    "--force",
                                                    "--noise",
                                                    "0.01"});
    // Parsing stops at the first error, so the values below would mean little if there were one;
    // hence ASSERT.
    ASSERT_EQ(o.error, "");
    EXPECT_FALSE(o.help);
    const SimulateSettings& s = o.settings;
    EXPECT_EQ(s.outputDirectory, "runs/demo01");
    EXPECT_EQ(s.optics, Optics::Interference);
    EXPECT_EQ(s.cell, 4);
    EXPECT_EQ(s.rpm, 40000);
    EXPECT_DOUBLE_EQ(s.temperature, 4.5);
    // Repeating --species adds to the list instead of replacing it. The size is asserted because
    // element 1 is read next.
    ASSERT_EQ(s.species.size(), 2u);
    EXPECT_DOUBLE_EQ(s.species[1].svedberg, -2.0);
    EXPECT_DOUBLE_EQ(s.species[1].diffusion, 1e-6);
    EXPECT_DOUBLE_EQ(s.species[1].loading, 0.1);
    // One option sets two fields: the flag that chooses the start condition and the radius of the
    // layer.
    EXPECT_TRUE(s.syntheticBoundary);
    EXPECT_DOUBLE_EQ(s.layerRadius, 6.3);
    EXPECT_EQ(s.seed, 17u);
    EXPECT_EQ(s.title, "BSA in PBS");
    EXPECT_TRUE(s.force);
    EXPECT_DOUBLE_EQ(s.noise, 0.01);
}

// Compares whole messages, so the wording is part of what is tested: a changed text in the parser
// needs the same change here.
TEST(SimulateOptions, RefusesWhatItDoesNotUnderstand) {
    // "--rpm" at the end has no value at all, while "--meniscus=" has an empty one, and the two
    // are told apart. "5x" shows that digits followed by other characters are refused. "-1" after
    // --seed is taken as its value and refused for its sign, since the seed is unsigned. The
    // eleven-digit cell does not fit a 32-bit int and must be reported, not wrapped. Whether a
    // number that fits is a sensible cell is left to CheckSimulateSettings.
    const std::vector<std::pair<Arguments, std::string>> cases{
        {{"--rpm", "5x"}, "--rpm: '5x' is not a whole number"},
        {{"--rpm"}, "option --rpm needs a value (RPM)"},
        {{"--meniscus", "six"}, "--meniscus: 'six' is not a number"},
        {{"--meniscus="}, "--meniscus: '' is not a number"},
        {{"--speed", "3"}, "unknown option '--speed' (see --help)"},
        {{"--force=yes"}, "option --force takes no value"},
        {{"output"}, "unexpected argument 'output' (options begin with --; see --help)"},
        {{"--optics", "fluorescence"}, "--optics: 'fluorescence' is not absorbance or interference"},
        {{"--species", "4.4,6e-7"},
         "--species: '4.4,6e-7' is not S,D,C (Svedberg, cm^2/s, loading), e.g. 4.4,6e-7,0.8"},
        {{"--species", "4.4,x,0.8"}, "--species: 'x' is not a number in '4.4,x,0.8'"},
        {{"--seed", "-1"}, "--seed: '-1' is negative"},
        {{"--cell", "99999999999"}, "--cell: '99999999999' is out of range"},
    };
    for (const auto& [arguments, message] : cases) EXPECT_EQ(ParseSimulateOptions(arguments).error, message);
}

// Looks for each option together with its value placeholder, so a renamed placeholder fails as
// well.
TEST(SimulateOptions, HelpListsEveryOption) {
    EXPECT_TRUE(ParseSimulateOptions({"--help"}).help);
    EXPECT_TRUE(ParseSimulateOptions({"-h"}).help);
    const std::string help = SimulateHelpText();
    // The list is kept by hand: a new option has to be added here too, as the test cannot notice
    // one that is absent from the list.
    for (const char* option : {"--output DIR",
                               "--optics KIND",
                               "--cell N",
                               "--first-number N",
                               "--force",
                               "--rpm RPM",
                               "--temperature C",
                               "--wavelength NM",
                               "--first-time S",
                               "--interval S",
                               "--scans N",
                               "--acceleration-lag S",
                               "--slit-speed MM/S",
                               "--meniscus CM",
                               "--bottom CM",
                               "--radial-step CM",
                               "--scan-start CM",
                               "--scan-end CM",
                               "--synthetic-boundary CM",
                               "--species S,D,C",
                               "--noise SIGMA",
                               "--ti-noise RMS",
                               "--ri-noise SIGMA",
                               "--baseline VALUE",
                               "--signal-limit VALUE",
                               "--seed N",
                               "--title TEXT",
                               "--header-extra N",
                               "--fineness F"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    // Walks through the text from one newline to the next and allows 80 characters per line, not
    // counting the newline. The condition sets end before the body uses it. Text after the last
    // newline would not be measured.
    for (std::size_t start = 0, end; (end = help.find('\n', start)) != std::string::npos; start = end + 1)
        EXPECT_LE(end - start, 80u) << help.substr(start, end - start);
}

// Starts from untouched settings, so the expected values follow from a meniscus of 6.0 cm and a
// bottom of 7.2 cm: the scan starts at 6.0 - 0.03 = 5.97 cm.
TEST(SimulateSettings, DefaultsDependOnTheOptics) {
    SimulateSettings s;
    const SimulateSettings absorbance = WithDefaults(s);
    EXPECT_EQ(absorbance.wavelength, 280);
    EXPECT_DOUBLE_EQ(absorbance.radialStep, 0.003);
    EXPECT_DOUBLE_EQ(absorbance.scanStart, 5.97);
    EXPECT_DOUBLE_EQ(absorbance.scanEnd, 7.2);
    EXPECT_EQ(absorbance.headerExtra, 1);
    EXPECT_DOUBLE_EQ(absorbance.slitSpeed, 0.25);  // 30 (1e-4 cm) / 120 mm/s
    // WithDefaults took s by value, so s still holds its placeholders and the second call derives
    // everything afresh.
    s.optics = Optics::Interference;
    // A speed other than the default 50000 shows that the header number is derived from the rpm:
    // 40000 / 1000 = 40.
    s.rpm = 40000;
    const SimulateSettings interference = WithDefaults(s);
    EXPECT_EQ(interference.wavelength, 675);
    EXPECT_DOUBLE_EQ(interference.radialStep, 0.0007);
    EXPECT_EQ(interference.headerExtra, 40);
    EXPECT_DOUBLE_EQ(interference.slitSpeed, 0.0);
}

// Settings that cannot make files the analysis program reads, each with its message.
TEST(SimulateSettings, RefusesRunsTheAnalysisCannotRead) {
    // The smallest settings that pass: the run directory and the species have no usable default,
    // everything else does.
    auto base = [] {
        SimulateSettings s;
        s.outputDirectory = "run01";
        s.species = {{4.4, 6e-7, 0.8}};
        return s;
    };
    struct Case {
        std::string name;
        SimulateSettings settings;
        std::string message;
    };
    std::vector<Case> cases;
    // Each case changes a fresh copy of the base, so cases cannot affect one another. The change
    // parameter is auto because every lambda has its own type. The settings are stored without
    // defaults, so that values derived from a changed field follow the change.
    auto add = [&](const std::string& name, auto change, const std::string& message) {
        SimulateSettings s = base();
        change(s);
        cases.push_back({name, s, message});
    };
    // Shows that the base itself is accepted; without this, the other cases could fail for a
    // reason they do not name.
    add(
        "fine", [](SimulateSettings&) {}, "");
    add(
        "no output", [](SimulateSettings& s) { s.outputDirectory.clear(); },
        "no run directory given (--output DIR)");
    add(
        "no species", [](SimulateSettings& s) { s.species.clear(); }, "no species given (--species S,D,C)");
    add(
        "cell 9", [](SimulateSettings& s) { s.cell = 9; }, "the cell must be 1 to 8");
    // 1.23 cm in steps of 0.0005 cm is 2460 steps, hence 2461 points with the first one.
    add(
        "too many points", [](SimulateSettings& s) { s.radialStep = 0.0005; },
        "a scan would have 2461 points; the analysis program reads at most 2205 (use a larger radial step)");
    // 1.23 / 0.1 = 12.3, so 12 whole steps fit, which makes 13 points.
    add(
        "too few points", [](SimulateSettings& s) { s.radialStep = 0.1; },
        "a scan would have 13 points; the analysis program needs at least 20");
    // The default step gives 0.25 mm/s or 40 s/cm, and 1.23 cm * 40 = 49.2 s is longer than the 40
    // s between scans.
    add(
        "slit slower than scans", [](SimulateSettings& s) { s.interval = 40.0; },
        "one scan takes 49.2 s at the slit speed, not less than the interval");
    // The end has to be given here, since by default it is the bottom itself.
    add(
        "beyond bottom", [](SimulateSettings& s) { s.scanEnd = 7.3; },
        "the scan cannot go beyond the bottom (7.2000 cm)");
    add(
        "bottom before meniscus",
        [](SimulateSettings& s) {
            // The scan would also end before its start at 5.97 cm. The expected message shows that
            // the cell is checked first.
            s.bottom = 5.9;
            s.scanEnd = 5.9;
        },
        "the bottom (5.9000 cm) must lie beyond the meniscus (6.0000 cm)");
    add(
        "layer outside",
        [](SimulateSettings& s) {
            s.syntheticBoundary = true;
            s.layerRadius = 5.0;
        },
        "the synthetic boundary (5.0000 cm) must lie between the meniscus (6.0000 cm) and the bottom (7.2000 "
        "cm)");
    add(
        "no diffusion",
        [](SimulateSettings& s) {
            // The first species stays valid, so the number in the message shows that the whole
            // list is checked and counted from 1.
            s.species.push_back({4.4, -1e-7, 0.8});
        },
        "species 2: the diffusion coefficient must be positive");
    add(
        "rpm", [](SimulateSettings& s) { s.rpm = 100000; }, "the rotor speed must be 1000 to 99999 rpm");
    add(
        "file numbers",
        [](SimulateSettings& s) {
            // The first number is allowed by itself; only the last one, 99990 + 20 - 1 = 100009,
            // is out of range.
            s.firstNumber = 99990;
            s.scanCount = 20;
        },
        "file numbers must stay within 1 to 99999");
    // One character above the limit for absorbance, the optics of the base; interference titles
    // have the lower limit of 54.
    add(
        "title", [](SimulateSettings& s) { s.title = std::string(81, 'x'); },
        "the title is longer than 80 characters");
    add(
        "title with line break", [](SimulateSettings& s) { s.title = "two\r\nlines"; },
        "the title must not hold line breaks or other control characters");
    add(
        "noise", [](SimulateSettings& s) { s.noise = -0.1; }, "noise levels must not be negative");
    // Zero is refused as well as negative times.
    add(
        "time", [](SimulateSettings& s) { s.firstTime = 0.0; }, "the first scan time must be positive");
    // Applies the defaults before the check, as main does. The case name is printed on failure,
    // since all cases share this one line.
    for (const Case& c : cases)
        EXPECT_EQ(CheckSimulateSettings(WithDefaults(c.settings)), c.message) << c.name;
}

}  // namespace
}  // namespace vesk
