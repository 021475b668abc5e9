#pragma once
// The per-parameter damping weights for the next iteration.
#include "common/OneBased.h"
#include "common/Real.h"

namespace vesk {

// On entry weights holds the residual gradient of the linearised model at the new
// point (from the last refinement correction, or 0 where the positivity rule acted);
// gradient is b at the new point. u_i = |b_i^2 - w_i^2|^(1/4), c0 = sqrt(umax umin +
// 0.0001), mean = sum(u_i)/n + c0, and w_i = (u_i + c0) / mean. Nothing happens for n = 0.
void UpdateAdaptiveWeights(const OneBased<Real>& gradient, OneBased<double>& weights);

}  // namespace vesk
