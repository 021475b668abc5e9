#include "models/BottomCorrection.h"

#include <cmath>

#include "common/Real.h"

namespace vesk {

CorrectionValue BottomCorrection1(double epsilon) {
    const Real e = epsilon;
    CorrectionValue y;
    y.value = static_cast<double>(0.01L * (0.005675128L / e + 4.549217L - 2.4876e-6L / (e * e)));
    y.slope = static_cast<double>(0.01L * (-0.0049847L / (e * e) + 3.4e-6L / (e * e * e)));
    return y;
}

CorrectionValue BottomCorrection2(double epsilon) {
    const double u = 1e6 * epsilon - 3459;
    double a = 0.0003345587 * u + 1;
    if (a < 1e-300) a = 1e-300;
    const double logA = std::log(a);
    const double q = (0.2093611 * logA - 1) * logA;
    const double peakOverA = std::exp(-q) / a;  // exp(-0.2093611 L^2)
    CorrectionValue y;
    y.value = 5.8038 * peakOverA + 0.11175;
    // d/da of exp(-q) / a, divided by a once more term by term: dividing exp(-q)/a by a
    // (rather than exp(-q) by a^2) keeps the floored case at 0 instead of 0/0.
    y.slope = -5.8038 * (peakOverA / a + peakOverA * ((0.2093611 * logA - 1) / a + 0.2093611 * logA / a)) *
              1e6 * 0.0003345587;
    return y;
}

}  // namespace vesk
