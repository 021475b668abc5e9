#include "models/WaterViscosity.h"

#include <cmath>

namespace vesk {

double WaterViscosity(double temperatureCelsius) {
    const double t = temperatureCelsius;
    const double b = t / 100;
    const double x =
        t + 57.378007 - b * b * (881.44196 * b * b - 422.53176 * b + 94.566438 - 655.590298 * b * b * b);
    return 100 * 78.5706 / std::pow(std::fabs(x), 2.070493);
}

}  // namespace vesk
