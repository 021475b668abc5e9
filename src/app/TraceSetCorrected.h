#pragma once
// The signal of a point as the trace-set limits see it: with the trace's base line and
// the time-independent noise at the point's index taken off.
#include <cstddef>

#include "scandata/PointIndexedArray.h"
#include "scandata/TraceStore.h"

namespace vesk {

inline double CorrectedSignal(const TraceStore& store, const PointIndexedArray& timeIndependentNoise,
                              std::size_t t, std::size_t p) {
    const Trace& trace = store.traces[t];
    return trace.signal[p] - trace.baseline - timeIndependentNoise[static_cast<int>(p)];
}

}  // namespace vesk
