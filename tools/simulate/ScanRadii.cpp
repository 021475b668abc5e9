#include "simulate/ScanRadii.h"

#include <cmath>

namespace vesk {

std::vector<double> ScanRadii(const SimulateSettings& settings) {
    std::vector<double> radii;
    if (!(settings.radialStep > 0.0) || !(settings.scanEnd >= settings.scanStart)) return radii;
    const long count = static_cast<long>(std::floor((settings.scanEnd - settings.scanStart) / settings.radialStep + 1e-9));
    if (count > 100000) return std::vector<double>(100001, 0.0);  // far too many: only the count matters
    for (long i = 0; i <= count; ++i) {
        double r = settings.scanStart + static_cast<double>(i) * settings.radialStep;
        if (settings.optics == Optics::Absorbance) r = std::round(r * 1e4) / 1e4;
        if (r > settings.scanEnd) break;  // rounded past the end (and so perhaps past the bottom)
        radii.push_back(r);
    }
    return radii;
}

}  // namespace vesk
