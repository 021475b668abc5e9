#pragma once
// The prescan of the first file of a series: it fixes the inner cut below which data
// lines are skipped, and the radial grid (step and origin) of interference data.
#include <cstdint>
#include <istream>

namespace vesk {

struct RadialGrid {
    double innerSkip = 0;     // cm
    double radialStep = 0;    // cm
    double radialOrigin = 0;  // cm
    double firstRadius = 0;   // cm, radius of the first data line (the scan-time correction starts there)
};

// `in` stands at the first data line; it is read to its end. `grid` holds the values in
// effect before the prescan. When `stepKnown` (a step from the title, or a run series that
// follows a reference scan) the step is kept, otherwise it is the mean spacing of the
// data lines. Returns false, leaving `grid` as it was, when the file has no data line.
//
// The inner cut is the first radius minus 0.01 cm; for cells below 9 the signal is then
// followed until it drops to less than half of the previous absolute signal (the meniscus
// spike of an absorbance scan has passed), and the cut becomes that radius minus 0.1 cm.
// The search ends at 7.0 cm or at the end of the file, keeping the cut found so far.
bool PrescanFirstFile(std::istream& in, std::uint16_t cell, bool stepKnown, RadialGrid& grid);

}  // namespace vesk
