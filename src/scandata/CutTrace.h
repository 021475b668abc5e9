#pragma once
// Cutting a stored trace to a radius range, and the radial spacing of a trace.
#include <optional>

#include "scandata/TraceStore.h"

namespace vesk {

// Keeps the points with low <= radius <= high (of the pointCount points in use), moved to
// the front; pointCount and loadedPointCount become their number, all of them take part.
void CutTraceToRadii(Trace& trace, double low, double high);

// The smallest radius difference of neighbouring points in use, in cm; nothing for
// fewer than two points.
std::optional<double> SmallestRadialStep(const Trace& trace);

}  // namespace vesk
