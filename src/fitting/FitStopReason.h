#pragma once
// Why the engine stopped.
namespace vesk {

enum class FitStopReason {
    NothingToEstimate,         // no estimated parameter is left
    StartNotEvaluable,         // the start point of a new fit gave no finite SSR
    MaxIterations,             // the iteration count reached the maximum
    StopRequested,             // the user asked to stop (the key I)
    SsrChangeTiny,             // |dSSR| < 1e-9 SSref
    StepTiny,                  // m < 1e-5
    SsrChangeSmallLowDamping,  // |dSSR| < 1e-8 SSref and d < 1.5
    SsrAndStepSmall,           // |dSSR| < 1e-7 SSref, m < 1e-4 and d <= 1
};

}  // namespace vesk
