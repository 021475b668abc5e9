#pragma once
// The constant offset of interference data: fringe counts have no absolute zero, so the
// series is lowered by half its smallest signal.
#include "scandata/TraceStore.h"

namespace vesk {

struct SignalRange {
    double smallest = 1e34;
    double largest = -1e34;
    bool empty() const { return smallest > largest; }
};

// Smallest and largest signal over the points 1..pointCount of every trace.
SignalRange SignalRangeOfStore(const TraceStore& store);

// Subtracts half the smallest signal from every signal and returns that offset (0 when
// the store holds no point).
double RemoveInterferenceOffset(TraceStore& store);

}  // namespace vesk
