#pragma once
// Removal of one parameter from the estimated list of a running fit.
#include "fitting/FitState.h"

namespace vesk {

// Removes the parameter at position `position` of the estimated list: its row and
// column leave the normal matrices (current, step start and saved), its entries leave
// the gradients, weights, exponents, step, scaled solution and standard deviations,
// and n decreases by one. The parameter keeps its current value, also in the saved
// point, so that a later return to the saved point does not bring the value back.
void DropEstimatedParameter(FitState& state, int position);

}  // namespace vesk
