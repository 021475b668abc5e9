#pragma once
// The radius points over which the time-independent noise is plotted: the used points of
// the reference trace (the trace with the most points, else the first working trace), as
// the screen graph's noise panel takes them, and the mean noise level over them.
#include <optional>

#include "hpgl/PlotSources.h"

namespace vesk {

struct TiNoiseRange {
    int trace = 0;            // store number of the reference trace
    int first = 1, last = 0;  // point indices
};

// Nothing when the store has no trace to refer to or the trace has no used point.
std::optional<TiNoiseRange> TiNoiseRangeOf(const TraceStore& store);

// The mean of TI(j) over the range; 0 when TI noise was not eliminated.
double TiNoiseLevel(const PlotSources& src);

}  // namespace vesk
