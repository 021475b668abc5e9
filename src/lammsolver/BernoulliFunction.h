#pragma once
// B(x) = x / (e^x - 1), the weight of the exponentially fitted (Scharfetter-Gummel) flux.
#include <cmath>

namespace vesk {

// B(0) = 1; B(x) -> -x for x -> -infinity and -> 0 for x -> +infinity (x / inf = 0 once
// expm1 overflows, which is the correct limit). Near 0 the quotient loses digits, so the
// Taylor series 1 - x/2 + x^2/12 is used; its truncation error x^4/720 is below 2e-24 there.
inline double Bernoulli(double x) {
    if (std::fabs(x) < 1e-5) return 1.0 - x / 2.0 + x * x / 12.0;
    return x / std::expm1(x);
}

}  // namespace vesk
