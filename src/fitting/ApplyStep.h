#pragma once
// Moving the estimated parameters by the step, with the positivity and the
// vanishing-amplitude rules.
#include "fitting/FitState.h"
#include "fitting/ParameterConstraints.h"

namespace vesk {

// For each estimated parameter in list order, new = old + x_i, then:
// - positivity: a negative new value of a parameter marked keepPositive becomes
//   0.1 old, with x_i = -0.9 old and weight 0;
// - vanishing amplitude: a watched amplitude with |new| < 0.001 amplitudeEstimate is
//   set to 0.01 amplitudeEstimate and its component's removal flag is set; when the
//   flag was already set, the amplitude becomes 0 and the component's estimated
//   amplitude, Svedberg and diffusion parameters leave the estimated list
//   (DropEstimatedParameter), keeping their current values.
// Whenever a rule changes the new value, x_i becomes new - old, so that the step
// records the move actually made (the predicted decrease and the saved point of a
// failed step refer to it).
void ApplyStep(FitState& state, const ParameterConstraints& constraints);

}  // namespace vesk
