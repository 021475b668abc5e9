#pragma once
// What the scan reader needs to know of the run settings.
#include "common/FitSettings.h"

namespace vesk {

struct ScanReaderOptions {
    char signalType = 'R';            // 'R' absorbance, 'P' interference: the letter of a header line
    double maxSignal = 3.0;           // beyond 7.25 cm a signal above it (or below -0.6) ends the data
    bool loadSimultaneously = false;  // false: the lines and header values are listed while reading
    bool isReferenceScan = false;     // the 3000 rpm reference scan (no absorbance-sum check)
    bool followsReference = false;    // the run series after a reference scan keeps its radial step
};

// The options of the run: the file to read is the reference scan while one is pending, and
// a continuation series is the one that follows it.
inline ScanReaderOptions ScanReaderOptionsFrom(const FitSettings& settings) {
    return ScanReaderOptions{settings.signalType, settings.maxSignal, settings.loadSimultaneously,
                             settings.referenceScanPending, settings.continuationSeries};
}

}  // namespace vesk
