#include "models/ModelInputCheck.h"

#include <cmath>

#include "models/DiffusionCoupling.h"

namespace vesk {

namespace {

bool Positive(double x) { return std::isfinite(x) && x > 0; }

}  // namespace

std::string ModelInputProblem(const ModelContext& context, const ParameterVector& p,
                              const TraceContext& trace) {
    if (p.count != ParameterCount(p.kind, ComponentCountFromParameters(p.kind, p.count)))
        return std::string("model ") + ModelLetter(p.kind) + " has no layout with " +
               std::to_string(p.count) + " parameters";
    if (!Positive(trace.omega2Rel)) return "the speed ratio of the trace must be positive";
    if (!Positive(trace.scanStartTime)) return "the start time of the trace must be positive";
    if (!Positive(p.values[kMeniscusSlot])) return "the meniscus radius must be positive";
    if (HasBottomAndSlope(p.kind) && !(p.values[kBottomSlot] > p.values[kMeniscusSlot]))
        return "the bottom radius must lie beyond the meniscus radius";
    const int components = ComponentCountFromParameters(p.kind, p.count);
    for (int j = 1; j <= components; ++j) {
        const ComponentSlots slots = p.Slots(j);
        const double sigma = p.values[slots.svedberg];
        if (!Positive(sigma))
            return "the Svedberg coefficient of component " + std::to_string(j) + " must be positive";
        const double d = CoupledDiffusion(context.coupling[j], sigma, p.values[slots.diffusion]);
        if (!Positive(d))
            return "the diffusion coefficient of component " + std::to_string(j) + " must be positive";
    }
    return {};
}

}  // namespace vesk
