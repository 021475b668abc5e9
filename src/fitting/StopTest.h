#pragma once
// The stop predicates tested at the end of every iteration.
#include <optional>

#include "fitting/FitStopReason.h"

namespace vesk {

struct StopTestInput {
    int iterationCount = 0;
    int maxIterations = 0;
    bool stopRequested = false;
    double ssrDecrease = 0.0;  // dSSR
    double ssRef = 0.0;
    double stepMeasure = 0.0;  // m
    double damping = 0.0;      // d of the iteration just done
};

// The first of the stop reasons that applies, in the order of FitStopReason from
// MaxIterations on; nothing when the fit goes on.
std::optional<FitStopReason> StopTest(const StopTestInput& in);

}  // namespace vesk
