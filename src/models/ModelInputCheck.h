#pragma once
// The conditions the model formulas need (positive times, radii, Svedberg and diffusion
// coefficients, a bottom beyond the meniscus), checked before a trace is evaluated.
#include <string>

#include "models/ModelContext.h"
#include "models/ParameterVector.h"

namespace vesk {

// An empty string when the parameters and the trace can be evaluated, otherwise a
// message naming the first problem found.
std::string ModelInputProblem(const ModelContext& context, const ParameterVector& parameters,
                              const TraceContext& trace);

}  // namespace vesk
