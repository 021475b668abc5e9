#pragma once
// The step of one iteration: a damped solve refined towards the Gauss-Newton step.
#include "fitting/FitState.h"

namespace vesk {

inline constexpr int kMaxRefinementPasses = 600;

// With lambda = d^2: ScaleAndDamp, CholeskyFactor, CholeskySolve give the scaled
// solution xs and the step x (x_i = xs_i 2^e_i). Then repeated damped corrections of
// the undamped residual move x towards the Gauss-Newton step, at most 600 passes,
// stopped when the largest scaled correction no longer shrinks by 5 % or falls below
// 1e-16. A last correction replaces the weights by the residual of the linearised
// model (RefinementResidual with storeWeights), gives the step measure
// m = sum (xs_i + c_i)^2 / n and is added to x. Sets step, scaledSolution, exponents,
// factor, weights, stepMeasure and refinementPasses; needs n > 0.
void ComputeDampedStep(FitState& state);

}  // namespace vesk
