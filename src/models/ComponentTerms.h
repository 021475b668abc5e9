#pragma once
// Inputs and outputs of the formula of one model component at one point. The formulas
// are templates over the number type T (Real, or a Dual carrying derivatives).
#include "common/Real.h"
#include "models/TraceState.h"

namespace vesk {

// The quantities a component depends on. `extra` is the bottom radius rb in models N and
// R, the concentration parameter k in models S and M, and unused otherwise.
template <class T>
struct ComponentInputs {
    T c, sigma, D, rm, extra, r;
};

// What is constant over the components of one point.
struct PointInputs {
    Real t = 0;                     // time of the point, s
    Real q = 1;                     // speed ratio omega^2 / omega1^2 of the trace
    Real tD = 0;                    // diffusion time offset, s (H, P, S, R)
    Real epsilonFloor = 0;          // epsilon is raised to this when below; none when <= 0
    BottomCorrections corrections;  // of this component (N, R)
};

template <class T>
struct ComponentTerms {
    T value{};              // the component's contribution (no base line, no slope)
    Real meniscus = 0;      // N: M_j; R: erfc(z1) (without c e^(-tau) / 2)
    Real bottom = 0;        // N, R: B_j
    Real meniscusPart = 0;  // (c / 2) e^(-tau) times meniscus
    Real bottomPart = 0;    // (c / 2) e^(-tau) times bottom
    Real epsilon = 0;       // the epsilon used (after its floor)
    Real halfTauExp = 0;    // R = e^(tau / 2)
    Real xi = 0;            // r / rm - 1
};

}  // namespace vesk
