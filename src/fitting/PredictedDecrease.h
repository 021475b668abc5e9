#pragma once
// The decrease of SSR that the linearised model predicts for a step.
#include "common/OneBased.h"
#include "common/Real.h"
#include "fitting/PackedMatrix.h"

namespace vesk {

// sum_i x_i (2 b[i] - sum_k A[i,k] x_k), with A and b of the point the step starts from.
double PredictedDecrease(const PackedMatrix& normal, const OneBased<Real>& gradient,
                         const OneBased<double>& step);

}  // namespace vesk
