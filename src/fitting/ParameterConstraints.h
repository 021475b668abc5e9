#pragma once
// What the engine must respect when it applies a step: parameters that may not turn
// negative, and the components whose vanishing amplitude removes them from the fit.
#include "common/OneBased.h"

namespace vesk {

inline constexpr int kMaxFitParameters = 16;
inline constexpr int kMaxFitComponents = 4;

// Parameter indices of one component; 0 marks a slot the component does not have.
struct WatchedComponent {
    int amplitude = 0;
    int svedberg = 0;
    int diffusion = 0;
};

struct ParameterConstraints {
    // keepPositive[i]: a step that would make parameter i negative leaves it at a
    // tenth of its old value instead (and its damping weight becomes 0).
    OneBasedArray<bool, kMaxFitParameters> keepPositive{};
    // Components watched by the vanishing-amplitude rule (amplitude 0: not watched).
    // An amplitude below 0.001 amplitudeEstimate is reset to 0.01 amplitudeEstimate the
    // first time; the second time the amplitude becomes 0 and the component's
    // estimated amplitude, Svedberg and diffusion parameters leave the fit.
    OneBasedArray<WatchedComponent, kMaxFitComponents> components{};
    double amplitudeEstimate = 0.0;
};

}  // namespace vesk
