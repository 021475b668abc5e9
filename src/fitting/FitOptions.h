#pragma once
// How one call of the engine runs.
#include "fitting/ParameterConstraints.h"

namespace vesk {

struct FitOptions {
    // The fit stops when the iteration count of the fit state reaches this number.
    // The count is kept over continuations (it is reset with FitState::Load), so a
    // continuation of a fit that used up its iterations runs one more iteration.
    int maxIterations = 200;
    // Starting damping parameter d (lambda = d^2). For a continuation the caller passes
    // the damping it wants the continued fit to use (the fit run: the last damping, at
    // most 2).
    double damping = 5.0;
    ParameterConstraints constraints;
};

}  // namespace vesk
