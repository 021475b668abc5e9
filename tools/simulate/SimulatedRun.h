#pragma once
// The scans of a simulated run, computed from the settings: the Lamm solution of every
// species sampled at each point's time, plus base line and noise.
#include <string>
#include <vector>

#include "simulate/SimulateSettings.h"

namespace vesk {

struct SimulatedScan {
    int number = 1;       // file number
    double time = 0.0;    // s at full speed of the scan's first point: omega^2 t as written / omega^2
    long elapsed = 0;     // s, the instrument clock: time + acceleration lag, rounded
    std::string omega2t;  // header text
    std::vector<double> radius;
    std::vector<double> signal;
};

struct SimulatedRun {
    std::vector<SimulatedScan> scans;
    std::vector<double> timeInvariantNoise;  // the profile added to every scan
    std::string title;                       // line 1 of every file
};

// Simulates the run. The settings must have defaults applied and pass CheckSimulateSettings.
//
// Timing: the solver runs at constant speed from t = 0. The header's omega^2 t is omega^2
// times the scan time (rounded to the 5 digits the file holds, and the scan is computed at
// the time that rounded value gives back, so file and solution agree); the elapsed time is
// that time plus the acceleration lag, as on the instrument, whose clock counts the whole
// acceleration while omega^2 t grows slowly during it. Absorbance points are taken as the
// slit passes them: radius r at time + (r - first radius) / slit speed. With a signal limit,
// the solute signal (the accumulation at the bottom reaches tens of times the loading) is
// cut to the limit before base line and noise are added, as a saturated detector reads.
SimulatedRun SimulateRun(const SimulateSettings& settings);

// The complete text of one scan file (title, header, data lines, CR LF line ends).
std::string ScanFileText(const SimulateSettings& settings, const SimulatedRun& run,
                         const SimulatedScan& scan);

}  // namespace vesk
