#pragma once
// Extended precision used by model formulas, normal equations and the Cholesky solve.
#include <limits>

namespace vesk {

using Real = long double;

static_assert(std::numeric_limits<Real>::digits >= 64,
              "model formulas and normal equations need the x87 64-bit mantissa");
static_assert(std::numeric_limits<Real>::max_exponent10 >= 4932,
              "exponent range to about 1e4932 is assumed by the extended-precision code");

// Pi as an extended-precision constant (the header reader derives omega^2 with it).
inline constexpr Real kPi = 3.141592653589793238462643383279502884L;

}  // namespace vesk
