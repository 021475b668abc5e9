#pragma once
// The diffusion coefficient of a component coupled to a molar mass (D = K sigma) or to a
// frictional ratio (D = K / sqrt(sigma)), and the write-back into its slot.
#include "common/Real.h"
#include "models/ModelContext.h"
#include "models/ParameterVector.h"

namespace vesk {

// D of a component: K sigma, K / sqrt(sigma), or the slot value when not coupled.
double CoupledDiffusion(const ComponentCoupling& coupling, double sigma, double slotValue);

// dD/dsigma of the coupling: K (molar mass), -D / (2 sigma) (friction ratio), 0 (free).
// The fit variant adds this times dV/dD to the derivative by sigma.
Real DiffusionSlopeBySvedberg(const ComponentCoupling& coupling, double sigma, double diffusion);

// Writes the coupled D of every coupled component into its slot, as the fit variant does
// at each evaluation (for a driver that evaluates traces in parallel on copies).
void ApplyDiffusionCoupling(const ModelContext& context, ParameterVector& parameters);

}  // namespace vesk
