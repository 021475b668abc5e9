/*
 * Gives a component's diffusion coefficient under its coupling, the slope of that coupling, and a
 * pass that stores the coupled values. The mass flag is tested first in both formulas, so value
 * and slope agree even if both flags are set.
 */
#include "models/DiffusionCoupling.h"

#include <cmath>

namespace vesk {

double CoupledDiffusion(const ComponentCoupling& coupling, double sigma, double slotValue) {
    if (coupling.massGiven) return coupling.componentFactor * sigma;
    if (coupling.frictionGiven) return coupling.componentFactor / std::sqrt(sigma);
    return slotValue;
}

Real DiffusionSlopeBySvedberg(const ComponentCoupling& coupling, double sigma, double diffusion) {
    if (coupling.massGiven) return coupling.componentFactor;
    // Uses the D already computed from this sigma: K = 6 and sigma = 4 give D = 3 and slope -3/8.
    if (coupling.frictionGiven) return -static_cast<Real>(diffusion) / (2 * static_cast<Real>(sigma));
    return 0;
}

void ApplyDiffusionCoupling(const ModelContext& context, ParameterVector& parameters) {
    const int components = ComponentCountFromParameters(parameters.kind, parameters.count);
    for (int j = 1; j <= components; ++j) {
        const ComponentCoupling& coupling = context.coupling[j];
        if (!coupling.massGiven && !coupling.frictionGiven) continue;
        const ComponentSlots slots = parameters.Slots(j);
        parameters.values[slots.diffusion] =
            CoupledDiffusion(coupling, parameters.values[slots.svedberg], parameters.values[slots.diffusion]);
    }
}

}  // namespace vesk
