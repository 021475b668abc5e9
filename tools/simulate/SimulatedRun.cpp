/*
 * Computes the signals of a run from checked settings and turns each scan into the text of its
 * file. One solver serves the whole run: it is moved on scan by scan and point by point, and
 * sampled at each point's own time. ScanFileText takes the title from the run and the numbers from
 * the scan, so it needs the same settings the run was made with.
 */
#include "simulate/SimulatedRun.h"

#include <cmath>

#include "lammsolver/LammCell.h"
#include "lammsolver/LammSimulation.h"
#include "simulate/NoiseSource.h"
#include "simulate/ScanFileFormat.h"
#include "simulate/ScanRadii.h"

namespace vesk {

namespace {
// Each kind of noise draws from its own stream, so more scans or points do not shift the draws of
// another kind. The numbers enter the derived seeds: changing one changes the noise a given seed
// produces.
enum NoiseStream : std::uint64_t { kTimeInvariantStream = 0, kRadiallyInvariantStream = 1, kPointStream = 2 };

// Must stay in step with the cell built in CheckSimulateSettings, or the cell simulated is not the
// one that was checked.
LammCell CellOf(const SimulateSettings& s) {
    LammCell cell;
    cell.meniscus = s.meniscus;
    cell.bottom = s.bottom;
    cell.rpm = s.rpm;
    cell.start = s.syntheticBoundary ? LammStart::SyntheticBoundary : LammStart::Uniform;
    cell.layerRadius = s.layerRadius;
    return cell;
}

std::string TitleOf(const SimulateSettings& s) {
    if (s.optics == Optics::Interference)
        return InterferenceTitle(s.radialStep, s.title.empty() ? "Sample" : s.title);
    return s.title.empty() ? "Simulated sample" : s.title;
}
}  // namespace

SimulatedRun SimulateRun(const SimulateSettings& s) {
    SimulatedRun run;
    run.title = TitleOf(s);
    const std::vector<double> radii = ScanRadii(s);
    NoiseSource timeInvariant(DerivedSeed(s.seed, kTimeInvariantStream));
    NoiseSource radiallyInvariant(DerivedSeed(s.seed, kRadiallyInvariantStream));
    NoiseSource points(DerivedSeed(s.seed, kPointStream));
    run.timeInvariantNoise = TimeInvariantProfile(radii.size(), s.timeInvariantNoise, timeInvariant);

    LammSimulation simulation(CellOf(s), s.species, s.fineness);
    const double omega2 = AngularVelocitySquared(s.rpm);
    const double slit = SlitSecondsPerCm(s);
    for (int k = 0; k < s.scanCount; ++k) {
        SimulatedScan scan;
        scan.number = s.firstNumber + k;
        const double nominal = s.firstTime + k * s.interval;
        // The text comes first and the time is read back from it. At 50000 rpm, 600 s becomes
        // 1.6449E10, which gives back about 599.99 s.
        scan.omega2t = FormatOmega2t(omega2 * nominal);
        scan.time = ParseOmega2t(scan.omega2t) / omega2;
        scan.elapsed = std::lround(scan.time + s.accelerationLag);
        // One draw per scan, taken outside the point loop so that all its points share the offset.
        const double offset = s.baseline + s.radiallyInvariantNoise * radiallyInvariant.Normal();
        scan.radius = radii;
        scan.signal.resize(radii.size());
        for (std::size_t i = 0; i < radii.size(); ++i) {
            // With a slit speed of 0 all points are taken at the scan's time; at 40 s/cm the point
            // at 7.2 cm comes 49.2 s after the one at 5.97 cm.
            simulation.AdvanceTo(scan.time + (radii[i] - radii.front()) * slit);
            double solute = simulation.SignalAt(radii[i]);
            // A limit of 0 means no limit. Only the solute is cut, so the written signal can still
            // exceed the limit.
            if (s.signalLimit > 0.0 && solute > s.signalLimit) solute = s.signalLimit;
            scan.signal[i] = solute + offset + run.timeInvariantNoise[i] + s.noise * points.Normal();
        }
        run.scans.push_back(std::move(scan));
    }
    return run;
}

std::string ScanFileText(const SimulateSettings& s, const SimulatedRun& run, const SimulatedScan& scan) {
    const bool absorbance = s.optics == Optics::Absorbance;
    ScanHeaderLine header;
    header.letter = absorbance ? 'R' : 'P';
    header.cell = s.cell;
    header.temperature = s.temperature;
    header.rpm = s.rpm;
    header.elapsed = scan.elapsed;
    header.omega2t = scan.omega2t;
    header.wavelength = s.wavelength;
    header.extra = s.headerExtra;
    header.trailingBlank = absorbance;

    std::string text = run.title + kLineEnd + FormatHeaderLine(header) + kLineEnd;
    // An absorbance line has 40 characters plus CR LF, so 44 per point avoids regrowing the
    // string.
    text.reserve(text.size() + scan.radius.size() * 44);
    for (std::size_t i = 0; i < scan.radius.size(); ++i) {
        // Absorbance lines carry a third number, here the same noise sigma for every point.
        text += absorbance ? FormatAbsorbanceLine(scan.radius[i], scan.signal[i], s.noise)
                           : FormatInterferenceLine(scan.radius[i], scan.signal[i]);
        text += kLineEnd;
    }
    return text;
}

}  // namespace vesk
