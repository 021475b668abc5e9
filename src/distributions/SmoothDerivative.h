#pragma once
// One pass of the 53-point least-squares smoothing filter over a guarded buffer.
#include "distributions/DistributionWork.h"

namespace vesk {

// Sets the guard positions of the n-point content of `buffer` (-149..0 and n+1..n+150)
// to 0, then replaces every position i of 1..n by the centre value of the least-squares
// parabola through positions i-26..i+26:
//   (421 y_i + sum_{k=1..26} (421 - k^2) (y_{i-k} + y_{i+k})) / 9911,
// all computed from the values before the pass. Near the ends the zero guards enter
// the sums, so the values there are pulled towards 0. For n below 1 the content is
// empty: only the guards (-149..150) are cleared.
void SmoothDerivative(DerivativeBuffer& buffer, int n);

}  // namespace vesk
