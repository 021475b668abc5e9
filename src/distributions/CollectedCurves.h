#pragma once
// The distributions collected from successively earlier scans for the extrapolation to
// infinite time.
#include "common/OneBased.h"

namespace vesk {

inline constexpr int kMaxCollectedCurves = 500;

// One collected distribution: s ascending (Svedberg), its g* values, and the effective
// time t of the scans it was computed from (s).
struct CollectedCurve {
    OneBased<double> s;
    OneBased<double> g;
    double time = 0;
};

// Curves numbered 1..K in the order they were collected (the first is the one from the
// latest scan), at most kMaxCollectedCurves.
struct CollectedCurves {
    OneBased<CollectedCurve> curves;
};

}  // namespace vesk
