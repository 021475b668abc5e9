#include "scandata/WorkingTraces.h"

#include <algorithm>

namespace vesk {

namespace {

template <typename F>
void ForWorkingTraces(TraceStore& store, F&& f) {
    for (std::size_t position = std::max<std::size_t>(store.firstTrace, 1);
         position <= store.lastTrace && position <= store.order.size(); ++position) {
        const std::size_t t = store.order[position];
        if (t >= 1 && t <= store.traces.size()) f(store.traces[t], t);
    }
}

}  // namespace

void RefreshWorkingTraces(TraceStore& store) {
    std::uint16_t most = 0;
    std::uint16_t mostTrace = 0;
    ForWorkingTraces(store, [&](const Trace& trace, std::size_t t) {
        if (trace.pointCount > most || mostTrace == 0) {
            most = trace.pointCount;
            mostTrace = static_cast<std::uint16_t>(t);
        }
    });
    store.maxPointCount = most;
    store.mostPointsTrace = mostTrace;
    store.tracesAtPoint.assign(most, 0);
    ForWorkingTraces(store, [&](Trace& trace, std::size_t) {
        trace.pointUsed.resize(std::max<std::size_t>(trace.radius.size(), most));
        for (std::size_t p = 1; p <= trace.pointUsed.size(); ++p) trace.pointUsed[p] = p <= trace.pointCount ? 1 : 0;
        for (std::size_t p = 1; p <= trace.pointCount && p <= most; ++p) ++store.tracesAtPoint[p];
    });
}

void ResetTraceBookkeeping(TraceStore& store, PointIndexedArray& timeIndependentNoise) {
    store.order.resize(store.traceCount);
    for (std::size_t t = 1; t <= store.traceCount; ++t) {
        store.order[t] = static_cast<std::uint16_t>(t);
        Trace& trace = store.traces[t];
        trace.loadedPointCount = trace.pointCount;
        trace.firstPoint = 1;
        trace.baseline = 0;
    }
    RefreshWorkingTraces(store);
    timeIndependentNoise.Clear(1, store.maxPointCount);
}

}  // namespace vesk
