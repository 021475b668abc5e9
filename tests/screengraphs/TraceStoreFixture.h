#pragma once
// Small trace stores for the loading displays: traces with an evenly spaced radius grid
// and a straight-line signal.
#include "scandata/TraceStore.h"

namespace vesk::test {

// A trace of n points from r0 in steps of dr, signal a + b (r - r0).
inline Trace LineTrace(double r0, double dr, std::size_t n, double a, double b) {
    Trace trace;
    trace.radius.resize(n);
    trace.signal.resize(n);
    trace.pointUsed.assign(n, 1);
    for (std::size_t p = 1; p <= n; ++p) {
        trace.radius[p] = r0 + dr * static_cast<double>(p - 1);
        trace.signal[p] = a + b * (trace.radius[p] - r0);
    }
    trace.pointCount = trace.loadedPointCount = static_cast<std::uint16_t>(n);
    return trace;
}

// The store holding the traces, all in the working order.
inline TraceStore StoreOf(std::initializer_list<Trace> traces) {
    TraceStore store;
    for (const Trace& t : traces) {
        store.traces.push_back(t);
        ++store.traceCount;
        store.order.push_back(store.traceCount);
    }
    store.firstTrace = 1;
    store.lastTrace = store.traceCount;
    return store;
}

}  // namespace vesk::test
