// The core writer on a small run, read back with a minimal scan-file parser written here
// (independent of the program's reader): format, timing, values and noise.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ScratchDirectory.h"
#include "lammsolver/LammCell.h"
#include "lammsolver/LammSimulation.h"
#include "simulate/RunDirectory.h"
#include "simulate/ScanFileName.h"
#include "simulate/SimulateSettings.h"
#include "simulate/SimulatedRun.h"

namespace vesk {
namespace {

// What the minimal parser gets from a file.
struct ReadScan {
    std::vector<std::string> lines;  // without their CR LF
    bool allLinesEndInCrLf = true;
    std::vector<std::string> headerTokens;
    std::vector<std::vector<double>> rows;  // numbers of each data line
};

ReadScan ReadBack(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    ReadScan scan;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t lf = text.find('\n', start);
        if (lf == std::string::npos) {  // last line without an end
            scan.allLinesEndInCrLf = false;
            scan.lines.push_back(text.substr(start));
            break;
        }
        if (lf == start || text[lf - 1] != '\r') scan.allLinesEndInCrLf = false;
        scan.lines.push_back(text.substr(start, lf - start - (lf > start && text[lf - 1] == '\r' ? 1 : 0)));
        start = lf + 1;
    }
    if (scan.lines.size() >= 2) {
        std::istringstream header(scan.lines[1]);
        for (std::string token; header >> token;) scan.headerTokens.push_back(token);
    }
    for (std::size_t i = 2; i < scan.lines.size(); ++i) {
        std::istringstream line(scan.lines[i]);
        std::vector<double> numbers;
        for (std::string token; line >> token;) numbers.push_back(std::strtod(token.c_str(), nullptr));
        scan.rows.push_back(numbers);
    }
    return scan;
}

class SimulatedRunFiles : public ::testing::Test {
  protected:
    SimulatedRunFiles() {
        settings.outputDirectory = (scratch.path() / "run01").string();
        settings.species = {{4.4, 6e-7, 0.8}, {9.0, 4e-7, 0.1}};
        settings.scanCount = 3;
        settings.firstTime = 900.0;
        settings.interval = 600.0;
        settings.radialStep = 0.01;  // 123 points: small and quick
        settings.temperature = 20.0;
    }

    SimulateSettings Ready() const { return WithDefaults(settings); }

    // The noise-free signal the files must hold, from the solver directly.
    std::vector<std::vector<double>> Reference(const SimulateSettings& s, const SimulatedRun& run) const {
        LammCell cell;
        cell.meniscus = s.meniscus;
        cell.bottom = s.bottom;
        cell.rpm = s.rpm;
        LammSimulation simulation(cell, s.species, s.fineness);
        std::vector<std::vector<double>> values;
        for (const SimulatedScan& scan : run.scans) {
            values.emplace_back();
            for (double r : scan.radius) {
                simulation.AdvanceTo(scan.time + (r - scan.radius.front()) * SlitSecondsPerCm(s));
                values.back().push_back(simulation.SignalAt(r) + s.baseline);
            }
        }
        return values;
    }

    testing::ScratchDirectory scratch;
    SimulateSettings settings;
};

TEST_F(SimulatedRunFiles, AbsorbanceFilesReadBackAsWritten) {
    const SimulateSettings s = Ready();
    ASSERT_EQ(CheckSimulateSettings(s), "");
    const SimulatedRun run = SimulateRun(s);
    ASSERT_EQ(WriteRunDirectory(s, run), "");
    const auto reference = Reference(s, run);
    const double omega2 = AngularVelocitySquared(50000);

    for (int k = 0; k < 3; ++k) {
        const ReadScan file =
            ReadBack(std::filesystem::path(s.outputDirectory) / ScanFileName(k + 1, Optics::Absorbance, 1));
        EXPECT_TRUE(file.allLinesEndInCrLf);
        ASSERT_EQ(file.lines.size(), 2u + 124u);  // 5.97 to 7.20 in steps of 0.01
        EXPECT_EQ(file.lines[0], "Simulated sample");
        // R cell temperature rpm elapsed omega2t wavelength extra, with the trailing blank
        ASSERT_EQ(file.headerTokens.size(), 8u);
        EXPECT_EQ(file.lines[1].back(), ' ');
        EXPECT_EQ(file.headerTokens[0], "R");
        EXPECT_EQ(file.headerTokens[1], "1");
        EXPECT_EQ(file.headerTokens[2], "20.0");
        EXPECT_EQ(file.headerTokens[3], "50000");
        EXPECT_EQ(file.headerTokens[4].size(), 7u);
        EXPECT_EQ(file.headerTokens[6], "280");
        EXPECT_EQ(file.headerTokens[7], "1");
        // omega^2 t / omega^2 gives the scan time to the 5 digits written (3e-5 relative),
        // and the elapsed time runs ahead of it by the acceleration lag (to the rounding to
        // whole seconds)
        const double runTime = std::strtod(file.headerTokens[5].c_str(), nullptr) / omega2;
        EXPECT_NEAR(runTime, 900.0 + 600.0 * k, 3e-5 * (900.0 + 600.0 * k));
        EXPECT_NEAR(std::strtod(file.headerTokens[4].c_str(), nullptr) - runTime, 90.0, 0.5);
        EXPECT_DOUBLE_EQ(runTime, run.scans[k].time);

        for (std::size_t i = 0; i < file.rows.size(); ++i) {
            ASSERT_EQ(file.rows[i].size(), 3u) << i;
            EXPECT_NEAR(file.rows[i][0], 5.97 + 0.01 * static_cast<double>(i), 1e-9);
            // 6 significant digits are written: 5e-6 relative, plus 1e-12 for zeros
            EXPECT_NEAR(file.rows[i][1], reference[k][i], 5e-6 * std::fabs(reference[k][i]) + 1e-12) << i;
            EXPECT_EQ(file.rows[i][2], 0.0);
        }
        // air inside the meniscus, then the depleted meniscus region, then the plateau
        EXPECT_EQ(file.rows[0][1], 0.0);
        EXPECT_LT(file.rows[3][1], 0.01);  // 6.00 cm
        EXPECT_GT(file.rows[60][1], 0.8);
    }
}

// The slit takes 40 s per cm by default (0.25 mm/s for 0.003 cm steps): the last point of
// a scan is 49 s later than the first, and the files must show that later time. Taking
// the whole scan at once instead changes the boundary region by far more than the 6-digit
// precision of the file.
TEST_F(SimulatedRunFiles, AbsorbanceScanTimeFollowsTheSlit) {
    settings.radialStep = 0.003;
    settings.scanCount = 1;
    settings.species = {{4.4, 6e-7, 0.8}};
    const SimulateSettings s = Ready();
    EXPECT_DOUBLE_EQ(SlitSecondsPerCm(s), 40.0);
    SimulateSettings instant = s;
    instant.slitSpeed = 0.0;
    const SimulatedRun slit = SimulateRun(s);
    const SimulatedRun still = SimulateRun(instant);
    const auto reference = Reference(s, slit);
    double change = 0.0;
    for (std::size_t i = 0; i < slit.scans[0].signal.size(); ++i) {
        EXPECT_NEAR(slit.scans[0].signal[i], reference[0][i], 1e-12);
        change = std::max(change, std::fabs(slit.scans[0].signal[i] - still.scans[0].signal[i]));
    }
    EXPECT_GT(change, 1e-3);
}

TEST_F(SimulatedRunFiles, InterferenceFilesCarryStepTitleAndTwoColumns) {
    settings.optics = Optics::Interference;
    settings.radialStep = 0.0007;
    settings.cell = 4;
    const SimulateSettings s = Ready();
    ASSERT_EQ(CheckSimulateSettings(s), "");
    const SimulatedRun run = SimulateRun(s);
    ASSERT_EQ(WriteRunDirectory(s, run), "");
    const ReadScan file = ReadBack(std::filesystem::path(s.outputDirectory) / "00002.IP4");
    EXPECT_TRUE(file.allLinesEndInCrLf);
    EXPECT_EQ(file.lines[0], "cm/pixel:  0.00070000000, Sample");
    EXPECT_EQ(file.lines[1].back(), '0');  // no trailing blank in interference headers
    ASSERT_EQ(file.headerTokens.size(), 8u);
    EXPECT_EQ(file.headerTokens[0], "P");
    EXPECT_EQ(file.headerTokens[1], "4");
    EXPECT_EQ(file.headerTokens[6], "675");
    EXPECT_EQ(file.headerTokens[7], "50");
    const auto reference = Reference(s, run);
    ASSERT_EQ(file.rows.size(), run.scans[1].radius.size());
    for (std::size_t i = 0; i < file.rows.size(); ++i) {
        ASSERT_EQ(file.rows[i].size(), 2u);
        EXPECT_NEAR(file.rows[i][0], 5.97 + 0.0007 * static_cast<double>(i), 0.5e-4 + 1e-12);
        EXPECT_NEAR(file.rows[i][1], reference[1][i], 5e-6 * std::fabs(reference[1][i]) + 1e-12);
    }
}

// Noise components: the time-invariant profile is the same in every scan, the radially
// invariant offset the same at every point of a scan, the point noise independent with the
// requested sigma. With 3 scans of 124 points the sample sigma of 372 deviates is within
// 15% of the true one (about 4 standard errors).
TEST_F(SimulatedRunFiles, NoiseHasItsThreeComponents) {
    settings.noise = 0.005;
    settings.timeInvariantNoise = 0.002;
    settings.radiallyInvariantNoise = 0.003;
    settings.baseline = 0.01;
    const SimulateSettings s = Ready();
    const SimulatedRun run = SimulateRun(s);
    const auto reference = Reference(s, run);
    const std::size_t n = run.scans[0].signal.size();
    ASSERT_EQ(run.timeInvariantNoise.size(), n);
    double tiPower = 0.0;
    for (double v : run.timeInvariantNoise) tiPower += v * v;
    EXPECT_NEAR(std::sqrt(tiPower / n), 0.002, 0.0005);

    double sum2 = 0.0;
    std::vector<double> offsets;
    for (std::size_t k = 0; k < run.scans.size(); ++k) {
        std::vector<double> residual(n);
        double mean = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            residual[i] = run.scans[k].signal[i] - reference[k][i] - run.timeInvariantNoise[i];
            mean += residual[i] / n;
        }
        offsets.push_back(mean);
        for (double r : residual) sum2 += (r - mean) * (r - mean);
    }
    EXPECT_NEAR(std::sqrt(sum2 / (3.0 * n - 3.0)), 0.005, 0.15 * 0.005);
    // offsets differ from scan to scan (sigma 0.003 against a mean error of 0.0005)
    EXPECT_GT(std::fabs(offsets[0] - offsets[1]) + std::fabs(offsets[1] - offsets[2]), 0.001);
}

TEST_F(SimulatedRunFiles, SameSeedSameFilesOtherSeedOtherNoise) {
    settings.noise = 0.005;
    settings.scanCount = 2;
    settings.species = {{4.4, 6e-7, 0.8}};
    const SimulateSettings s = Ready();
    SimulateSettings other = s;
    other.seed = 2;
    const SimulatedRun a = SimulateRun(s), b = SimulateRun(s), c = SimulateRun(other);
    EXPECT_EQ(ScanFileText(s, a, a.scans[1]), ScanFileText(s, b, b.scans[1]));
    EXPECT_NE(ScanFileText(s, a, a.scans[1]), ScanFileText(other, c, c.scans[1]));
}

// The accumulation at the bottom exceeds any detector; with a limit the solute signal is
// cut there (and only there), the noise added on top.
TEST_F(SimulatedRunFiles, SignalLimitCutsTheBottomAccumulation) {
    settings.firstTime = 4000.0;
    settings.scanCount = 1;
    settings.species = {{4.4, 6e-7, 0.8}};
    const SimulateSettings plain = Ready();
    SimulateSettings limited = plain;
    limited.signalLimit = 2.0;
    limited.noise = 0.001;
    const SimulatedScan a = SimulateRun(plain).scans[0];
    const SimulatedScan b = SimulateRun(limited).scans[0];
    EXPECT_GT(a.signal.back(), 5.0);
    for (std::size_t i = 0; i < a.signal.size(); ++i) {
        const double expected = std::min(a.signal[i], 2.0);
        EXPECT_NEAR(b.signal[i], expected, 0.005) << a.radius[i];  // 5 sigma of the added noise
    }
}

// A synthetic boundary starts with solvent between the meniscus and the layering radius:
// the first scan is still empty well inside it and full beyond.
TEST_F(SimulatedRunFiles, SyntheticBoundaryStartsEmptyInsideTheLayer) {
    settings.syntheticBoundary = true;
    settings.layerRadius = 6.4;
    settings.firstTime = 60.0;
    settings.species = {{4.4, 6e-7, 0.8}};
    const SimulateSettings s = Ready();
    ASSERT_EQ(CheckSimulateSettings(s), "");
    const SimulatedRun run = SimulateRun(s);
    const SimulatedScan& scan = run.scans[0];
    for (std::size_t i = 0; i < scan.radius.size(); ++i) {
        if (scan.radius[i] < 6.3) {
            EXPECT_LT(scan.signal[i], 1e-6) << scan.radius[i];
        } else if (scan.radius[i] > 6.5 && scan.radius[i] < 7.1) {
            EXPECT_GT(scan.signal[i], 0.79) << scan.radius[i];
        }
    }
}

}  // namespace
}  // namespace vesk
