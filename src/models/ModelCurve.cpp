/*
 * Evaluates a model over a list of radii, returning one entry per radius in the given order. Each
 * function starts a fresh TraceState, has PrepareTrace fill it, and passes that one state to all
 * its points, so no state is carried between calls.
 */
#include "models/ModelCurve.h"

#include "models/ModelEvaluation.h"
#include "models/PrepareTrace.h"

namespace vesk {

std::vector<ModelResult> FitCurve(const ModelContext& context, ParameterVector& parameters,
                                  const TraceContext& trace, std::span<const double> radii,
                                  ValidityResult* validity) {
    TraceState state;
    PrepareTrace(context, parameters, trace, state);
    std::vector<ModelResult> out;
    out.reserve(radii.size());
    for (double r : radii) out.push_back(EvaluateWithDerivatives(context, parameters, trace, state, r));
    // Folded after the last radius, since a later point may still settle the test, and the state
    // is gone on return.
    if (validity) validity->Fold(state, trace.traceNumber);
    return out;
}

std::vector<Real> PlotCurve(const ModelContext& context, const ParameterVector& parameters,
                            const TraceContext& trace, std::span<const double> radii) {
    TraceState state;
    PrepareTrace(context, parameters, trace, state);
    std::vector<Real> out;
    out.reserve(radii.size());
    // D comes from its slot here, so coupled values must have been stored beforehand.
    for (double r : radii) out.push_back(EvaluatePlotValue(context, parameters, trace, state, r).value);
    return out;
}

std::vector<Real> GradientCurve(const ModelContext& context, const ParameterVector& parameters,
                                const TraceContext& trace, std::span<const double> radii) {
    TraceState state;
    PrepareTrace(context, parameters, trace, state);
    std::vector<Real> out;
    out.reserve(radii.size());
    for (double r : radii) out.push_back(EvaluateGradient(context, parameters, trace, state, r));
    return out;
}

}  // namespace vesk
