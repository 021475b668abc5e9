/*
 * Fills the settings that depend on the optics, the cell or the rotor speed, then returns the
 * first reason why the run could not be written or read back. WithDefaults has to run first,
 * because the check takes placeholders such as -1 or 0 as real values. The check goes from plain
 * ranges to the solver's own cell and species checks and then to the scan range. The radii are
 * built last, once step, start and end are known to be usable.
 */
#include "simulate/SimulateSettings.h"

#include <cmath>
#include <cstdio>

#include "lammsolver/LammSetupCheck.h"
#include "simulate/ScanRadii.h"

namespace vesk {

namespace {
// Limits of the analysis program's scan store and reader.
constexpr std::size_t kMostPoints = 2205;
constexpr std::size_t kFewestPoints = 20;
constexpr int kMostFileNumber = 99999;  // five digits
constexpr int kTitleLength = 80;

// Fixed-point text for the messages; snprintf cuts anything beyond 63 characters.
std::string Number(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}
}  // namespace

// Works on a copy, so the caller's settings keep their placeholders. A field is replaced only
// while it holds its placeholder (zero or negative), so given values stay.
SimulateSettings WithDefaults(SimulateSettings settings) {
    const bool absorbance = settings.optics == Optics::Absorbance;
    if (settings.wavelength == 0) settings.wavelength = absorbance ? 280 : 675;
    if (settings.radialStep == 0.0) settings.radialStep = absorbance ? 0.003 : 0.0007;
    if (settings.scanStart < 0.0) settings.scanStart = settings.meniscus - 0.03;
    if (settings.scanEnd < 0.0) settings.scanEnd = settings.bottom;
    // Must see the final rpm: 40000 rpm gives 40, and 42500 rpm gives 43, as lround rounds halves
    // away from zero.
    if (settings.headerExtra < 0)
        settings.headerExtra = absorbance ? 1 : static_cast<int>(std::lround(settings.rpm / 1000.0));
    // Comes after the radial step is filled in, since the absorbance speed is derived from it.
    if (settings.slitSpeed < 0.0) {
        // The analysis program's default slit speed for absorbance data: the radial step in
        // units of 1e-4 cm divided by 120, in mm/s (0.25 mm/s, 40 s/cm, for 0.003 cm).
        // Interference images the whole cell at once.
        settings.slitSpeed = absorbance ? std::round(settings.radialStep * 1e4) / 120.0 : 0.0;
    }
    return settings;
}

// A centimetre is 10 mm, so 0.25 mm/s gives 10 / 0.25 = 40 s/cm. The threshold keeps a speed of
// zero from being divided by.
double SlitSecondsPerCm(const SimulateSettings& settings) {
    return settings.slitSpeed > 1e-10 ? 10.0 / settings.slitSpeed : 0.0;
}

std::string CheckSimulateSettings(const SimulateSettings& s) {
    if (s.outputDirectory.empty()) return "no run directory given (--output DIR)";
    if (s.species.empty()) return "no species given (--species S,D,C)";
    if (s.cell < 1 || s.cell > 8) return "the cell must be 1 to 8";
    if (s.rpm < 1000 || s.rpm > 99999) return "the rotor speed must be 1000 to 99999 rpm";
    // The floating-point ranges are written as !(in range) because every ordered comparison with
    // NaN is false, so NaN is refused too. Values below 99.95 still round to at most 99.9 with one
    // decimal.
    if (!(s.temperature >= 0.0 && s.temperature < 99.95)) return "the temperature must be 0.0 to 99.9";
    if (s.wavelength < 1 || s.wavelength > 9999) return "the wavelength must be 1 to 9999 nm";
    // Only the upper end is tested here: WithDefaults has already replaced a negative number.
    if (s.headerExtra > 99999) return "the last header number must be 0 to 99999";
    if (s.scanCount < 1) return "at least one scan is needed";
    // The last file number is first + count - 1: 99990 with 20 scans would end at 100009 and is
    // refused.
    if (s.firstNumber < 1 || s.firstNumber + s.scanCount - 1 > kMostFileNumber)
        return "file numbers must stay within 1 to 99999";
    if (!(s.firstTime > 0.0)) return "the first scan time must be positive";
    if (s.scanCount > 1 && !(s.interval > 0.0)) return "the interval between scans must be positive";
    if (!(s.accelerationLag >= 0.0)) return "the acceleration lag must not be negative";
    // With the default times this is 600 + 29 * 300 + 90 = 9390 s.
    const double lastElapsed = s.firstTime + (s.scanCount - 1) * s.interval + s.accelerationLag;
    if (!(lastElapsed < 9999999.0)) return "the elapsed time of the last scan does not fit 7 digits";
    if (!(s.slitSpeed >= 0.0)) return "the slit speed must not be negative";
    if (!(s.radialStep >= 0.0002 && s.radialStep < 1.0)) return "the radial step must be 0.0002 to 1 cm";
    // The cell is checked before the scan range, so that a bottom inside the meniscus is reported
    // as such and not as a scan that ends before its start.
    LammCell cell;
    cell.meniscus = s.meniscus;
    cell.bottom = s.bottom;
    cell.rpm = s.rpm;
    cell.start = s.syntheticBoundary ? LammStart::SyntheticBoundary : LammStart::Uniform;
    cell.layerRadius = s.layerRadius;
    const std::string cellProblem = CheckLammCell(cell);
    if (!cellProblem.empty()) return cellProblem;
    for (std::size_t i = 0; i < s.species.size(); ++i) {
        const std::string problem = CheckLammSpecies(s.species[i]);
        if (!problem.empty()) return "species " + std::to_string(i + 1) + ": " + problem;
    }

    // The start may lie inside the meniscus, as the default does by 0.03 cm; only the bottom
    // limits the scan.
    if (!(s.scanStart > 0.0)) return "the scan start must be a positive radius";
    if (!(s.scanEnd > s.scanStart)) return "the scan must end beyond its start";
    if (!(s.scanEnd <= s.bottom))
        return "the scan cannot go beyond the bottom (" + Number(s.bottom, 4) + " cm)";
    if (!(s.noise >= 0.0 && s.timeInvariantNoise >= 0.0 && s.radiallyInvariantNoise >= 0.0))
        return "noise levels must not be negative";
    if (!(s.signalLimit >= 0.0)) return "the signal limit must not be negative";
    if (!(s.fineness >= 1.0 && s.fineness <= 16.0)) return "the fineness must be 1 to 16";
    if (s.optics == Optics::Absorbance && s.title.size() > kTitleLength)
        return "the title is longer than 80 characters";
    // The 26 characters are the prefix InterferenceTitle puts in front, e.g. "cm/pixel:
    // 0.00071350165, ", which leaves 80 - 26 = 54.
    if (s.optics == Optics::Interference && s.title.size() > kTitleLength - 26)
        return "the title is longer than 54 characters (the interference title starts with the radial step)";

    for (char c : s.title)
        if (static_cast<unsigned char>(c) < 32 || c == 127)
            return "the title must not hold line breaks or other control characters";

    // (the count before the radii are made: rounding may drop the last one)
    const std::size_t points = ScanPointCount(s) > 2 * kMostPoints ? ScanPointCount(s) : ScanRadii(s).size();
    if (points < kFewestPoints)
        return "a scan would have " + std::to_string(points) +
               " points; the analysis program needs at least 20";
    if (points > kMostPoints)
        return "a scan would have " + std::to_string(points) +
               " points; the analysis program reads at most 2205 (use a larger radial step)";
    // front() and back() need a radius to be there, which the lower point limit above ensures.
    const std::vector<double> radii = ScanRadii(s);
    const double scanDuration = (radii.back() - radii.front()) * SlitSecondsPerCm(s);
    // A scan has to end before the next nominally starts. From 5.97 to 7.2 cm at 40 s/cm it takes
    // 49.2 s, so an interval of 40 s is refused. With a slit speed of 0 the duration is 0.
    if (s.scanCount > 1 && scanDuration >= s.interval)
        return "one scan takes " + Number(scanDuration, 1) +
               " s at the slit speed, not less than the interval";
    return {};
}

}  // namespace vesk
