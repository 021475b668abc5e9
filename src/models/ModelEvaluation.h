#pragma once
// The three evaluation variants of every model, dispatched by the model letter of the
// parameter vector. The caller runs PrepareTrace once per trace before its points.
//
// Components follow from the parameter count; the value is the sum of the components,
// plus the base line (slot 3), plus in the fit variant of N and R (r - rref) times the
// slope (slot 6).
#include "common/Real.h"
#include "models/ModelContext.h"
#include "models/ModelResult.h"
#include "models/ParameterVector.h"
#include "models/TraceState.h"

namespace vesk {

// Fit variant: the value and its derivative by every parameter at radius r of the trace.
// Writes the coupled D of coupled components into their slots of `parameters` (a driver
// evaluating traces in parallel gives each thread its own copy). Models N and R run the
// validity test of the trace in `state` (see TraceState and ValidityResult).
ModelResult EvaluateWithDerivatives(const ModelContext& context, ParameterVector& parameters,
                                    const TraceContext& trace, TraceState& state, Real r);

// Plot variant: the value only; D is read from its slot; no slope term. For N and R the
// meniscus and bottom terms and parts are filled as in the fit variant.
ModelResult EvaluatePlotValue(const ModelContext& context, const ParameterVector& parameters,
                              const TraceContext& trace, const TraceState& state, Real r);

// Gradient variant: dc/dr of the sum of the components (no base line, no slope) at
// radius r, at the time of that point (the scan-time correction fixes the time; the
// derivative is taken at that fixed time). D is read from its slot.
Real EvaluateGradient(const ModelContext& context, const ParameterVector& parameters,
                      const TraceContext& trace, const TraceState& state, Real r);

}  // namespace vesk
