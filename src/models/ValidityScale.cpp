#include "models/ValidityScale.h"

#include <cmath>

namespace vesk {

double ValidityScale(double meniscusRadius) {
    const double a = 2.1309;
    const double w = 0.751;
    const double x0 = 6.3114;
    double q = (meniscusRadius - x0) * (a * a - 1) / a / w + 1;
    if (q < 1e-300) q = 1e-300;
    const double logA = std::log(a);
    const double k = std::log(2.0) / (logA * logA);
    const double logQ = std::log(q);
    return 0.335 + 0.7826 * std::exp(-(k * logQ - 1) * logQ) / q;
}

}  // namespace vesk
