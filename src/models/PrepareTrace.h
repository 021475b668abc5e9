#pragma once
// Per-trace preparation before the points of a trace are evaluated.
#include "common/Real.h"
#include "models/ModelContext.h"
#include "models/ParameterVector.h"
#include "models/TraceState.h"

namespace vesk {

// epsilon_j = 2 D_j / (rm^2 sigma_j q) of a component at the current parameters, without
// any floor, with D_j from its coupling (the value the fit variant will use).
Real UnflooredEpsilon(const ModelContext& context, const ParameterVector& parameters,
                      const TraceContext& trace, int component);

// Models N and R: the bottom corrections Y1, Y1d, Y2, Y2d of every component from its
// unfloored epsilon (BottomCorrection1, BottomCorrection2); other models: zeros.
// Every model: the validity test becomes pending and its previous terms and radius
// are reset (terms 0, radius -1e34).
void PrepareTrace(const ModelContext& context, const ParameterVector& parameters, const TraceContext& trace,
                  TraceState& state);

}  // namespace vesk
