#include "simulate/ScanRadii.h"

#include <cmath>

namespace vesk {

std::size_t ScanPointCount(const SimulateSettings& settings) {
    if (!(settings.radialStep > 0.0) || !(settings.scanEnd >= settings.scanStart)) return 0;
    const double steps = std::floor((settings.scanEnd - settings.scanStart) / settings.radialStep + 1e-9);
    return steps < 1e9 ? static_cast<std::size_t>(steps) + 1 : static_cast<std::size_t>(1e9);
}

std::vector<double> ScanRadii(const SimulateSettings& settings) {
    std::vector<double> radii;
    const std::size_t count = ScanPointCount(settings);
    radii.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        double r = settings.scanStart + static_cast<double>(i) * settings.radialStep;
        if (settings.optics == Optics::Absorbance) r = std::round(r * 1e4) / 1e4;
        if (r > settings.scanEnd) break;  // rounded past the end (and so perhaps past the bottom)
        radii.push_back(r);
    }
    return radii;
}

}  // namespace vesk
