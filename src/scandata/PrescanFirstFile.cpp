#include "scandata/PrescanFirstFile.h"

#include <cmath>

#include "common/Real.h"
#include "scandata/NextDataLine.h"

namespace vesk {

namespace {
constexpr double kFirstRadiusMargin = 0.01;  // cm below the first radius
constexpr double kDropMargin = 0.1;          // cm below the radius of the signal drop
constexpr double kSearchEndRadius = 7.0;     // cm
constexpr double kNoPreviousSignal = -1000;
constexpr std::uint16_t kFirstNonInstrumentCell = 9;
}  // namespace

bool PrescanFirstFile(std::istream& in, std::uint16_t cell, bool stepKnown, RadialGrid& grid) {
    std::optional<DataLine> line;
    // Lines without two numbers make the main pass reject the file; here they are passed over.
    do {
        line = NextDataLine(in);
    } while (line && !line->valid);
    if (!line) return false;

    const double firstRadius = line->radius;
    double lastRadius = firstRadius;
    Real radiusSum = firstRadius;
    long count = 1;
    double innerSkip = firstRadius - kFirstRadiusMargin;

    bool searching = cell < kFirstNonInstrumentCell;
    double previousSignal = kNoPreviousSignal;
    while ((line = NextDataLine(in))) {
        if (!line->valid) continue;
        const double r = line->radius, a = line->signal;
        if (searching) {
            if (r >= kSearchEndRadius) {
                searching = false;
            } else if (previousSignal > std::fabs(a) && std::fabs(a) < std::fabs(previousSignal) / 2) {
                innerSkip = r - kDropMargin;
                searching = false;
            }
            previousSignal = a;
        }
        radiusSum += r;
        lastRadius = r;
        ++count;
    }

    grid.innerSkip = innerSkip;
    grid.firstRadius = firstRadius;
    if (!stepKnown && count > 1)
        grid.radialStep = (lastRadius - firstRadius) / static_cast<double>(count - 1);
    const Real n = static_cast<Real>(count);
    grid.radialOrigin =
        static_cast<double>((radiusSum - n * (n - 1) / 2 * static_cast<Real>(grid.radialStep)) / n);
    return true;
}

}  // namespace vesk
