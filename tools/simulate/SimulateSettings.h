#pragma once
// Everything vesk-simulate needs to write one simulated run.
#include <cstdint>
#include <string>
#include <vector>

#include "lammsolver/LammSpecies.h"

namespace vesk {

enum class Optics {
    Absorbance,    // header letter 'R', files 00001.RA<cell>
    Interference,  // header letter 'P', files 00001.IP<cell>
};

struct SimulateSettings {
    // run directory and files
    std::string outputDirectory;
    Optics optics = Optics::Absorbance;
    int cell = 1;
    int firstNumber = 1;
    bool force = false;  // overwrite existing scan files of the same names
    // rotor and scans
    int rpm = 50000;
    double temperature = 20.0;  // degrees Celsius
    int wavelength = 0;         // nm; 0: 280 for absorbance, 675 for interference
    double firstTime = 600.0;   // s at full speed (omega^2 t / omega^2) of the first scan
    double interval = 300.0;    // s between scans
    int scanCount = 30;
    double accelerationLag = 90.0;  // s the instrument's elapsed time runs ahead of omega^2 t / omega^2
    double slitSpeed = -1.0;        // mm/s; negative: the default of the optics
    // cell and radial grid
    double meniscus = 6.0;    // cm
    double bottom = 7.2;      // cm
    double radialStep = 0.0;  // cm; 0: 0.003 for absorbance, 0.0007 for interference
    double scanStart = -1.0;  // cm; negative: 0.03 cm inside the meniscus
    double scanEnd = -1.0;    // cm; negative: the bottom
    bool syntheticBoundary = false;
    double layerRadius = 0.0;  // cm, with syntheticBoundary
    std::vector<LammSpecies> species;
    // noise
    double noise = 0.0;                   // sigma of the random noise of every point
    double timeInvariantNoise = 0.0;      // RMS of the fixed radial profile added to every scan
    double radiallyInvariantNoise = 0.0;  // sigma of the random offset of each scan
    double baseline = 0.0;
    double signalLimit =
        0.0;  // > 0: the detector's limit; larger solute signals are cut to it (before noise)
    std::uint64_t seed = 1;
    // file contents
    std::string title;     // empty: "Simulated sample" (absorbance), "Sample" after the step (interference)
    int headerExtra = -1;  // last header number; negative: 1 (absorbance), rpm / 1000 (interference)
    // numerics
    double fineness = 1.0;  // refinement of the solver's suggested grids
};

// The values that have defaults depending on the optics or the cell, filled in.
SimulateSettings WithDefaults(SimulateSettings settings);

// The slit's scan time per centimetre in s/cm (0: the whole scan at one time).
double SlitSecondsPerCm(const SimulateSettings& settings);

// An empty string when the settings describe a run that can be written and read back by
// the analysis program, else what is wrong. Expects WithDefaults applied.
std::string CheckSimulateSettings(const SimulateSettings& settings);

}  // namespace vesk
