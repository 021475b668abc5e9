#pragma once
// One set of parameters evaluated over a grid of radii of one trace, for comparisons
// (a numerical Lamm solution, plots). Each function runs PrepareTrace itself.
#include <span>
#include <vector>

#include "common/Real.h"
#include "models/ModelContext.h"
#include "models/ModelResult.h"
#include "models/ParameterVector.h"
#include "models/TraceState.h"

namespace vesk {

// Fit variant at every radius (in order, so the validity test sees the points as a
// pass does). Coupled D values are written into `parameters`; the test result of the
// trace is folded into `validity` when given.
std::vector<ModelResult> FitCurve(const ModelContext& context, ParameterVector& parameters,
                                  const TraceContext& trace, std::span<const double> radii,
                                  ValidityResult* validity = nullptr);

// Plot variant values at every radius.
std::vector<Real> PlotCurve(const ModelContext& context, const ParameterVector& parameters,
                            const TraceContext& trace, std::span<const double> radii);

// Gradient variant dc/dr at every radius.
std::vector<Real> GradientCurve(const ModelContext& context, const ParameterVector& parameters,
                                const TraceContext& trace, std::span<const double> radii);

}  // namespace vesk
