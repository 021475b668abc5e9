#include "models/PrepareTrace.h"

#include "models/BottomCorrection.h"
#include "models/DiffusionCoupling.h"

namespace vesk {

Real UnflooredEpsilon(const ModelContext& context, const ParameterVector& parameters,
                      const TraceContext& trace, int component) {
    const ComponentSlots slots = parameters.Slots(component);
    const double sigma = parameters.values[slots.svedberg];
    const Real d = CoupledDiffusion(context.coupling[component], sigma, parameters.values[slots.diffusion]);
    const Real rm = parameters.values[kMeniscusSlot];
    return 2 * d / (rm * rm * static_cast<Real>(sigma) * static_cast<Real>(trace.omega2Rel));
}

void PrepareTrace(const ModelContext& context, const ParameterVector& parameters, const TraceContext& trace,
                  TraceState& state) {
    state = TraceState{};
    if (HasBottomAndSlope(parameters.kind)) {
        const int components = ComponentCountFromParameters(parameters.kind, parameters.count);
        for (int j = 1; j <= components; ++j) {
            const double eps = static_cast<double>(UnflooredEpsilon(context, parameters, trace, j));
            const CorrectionValue y1 = BottomCorrection1(eps);
            const CorrectionValue y2 = BottomCorrection2(eps);
            state.corrections[j] = {y1.value, y1.slope, y2.value, y2.slope};
        }
    }
    state.validityPending = true;
}

}  // namespace vesk
