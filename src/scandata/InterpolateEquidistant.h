#pragma once
// Filling the radii that an absorbance trace lacks on the equidistant grid of the series
// (step minStepE4, in units of 1e-4 cm).
#include "scandata/TraceStore.h"

namespace vesk {

// Between neighbouring points j and j+1 whose radii (rounded to 1e-4 cm) are L + 1 grid
// steps apart, L points are inserted at r_j + i * step with the signal interpolated on the
// straight line between them. Existing points stay. The rebuilt radii and signals are
// kept in single precision, as the instrument's data are. Radii off the grid are not
// lost: the gap to the next point counts in whole steps, rounded.
// Returns false, leaving the trace unchanged, for a step below 1e-4 cm, fewer than two
// points, or a rebuilt trace that would exceed the 2205 points of a trace.
bool InterpolateEquidistant(Trace& trace, double minStepE4);

}  // namespace vesk
