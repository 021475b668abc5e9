#pragma once
// What the models read besides the parameter vector. The evaluation pass fills these
// records from the run settings and the trace store; the models depend on neither.
#include "common/OneBased.h"
#include "models/ModelKind.h"

namespace vesk {

// How the diffusion coefficient of one component is obtained.
//   massGiven:     D = componentFactor * sigma (a molar mass was typed into the fixed D
//                  slot; componentFactor = R T / ((1 - psv rho) M omega1^2)). The
//                  epsilon 2 D / (sigma q rm^2) then equals 2 componentFactor / (q rm^2).
//   frictionGiven: D = componentFactor / sqrt(sigma) (from an entered frictional ratio).
//   neither:       D is the value in its slot.
// The fit variant recomputes a coupled D at every evaluation, writes it into the slot
// and adds the chain-rule term to the derivative by sigma.
struct ComponentCoupling {
    bool massGiven = false;
    bool frictionGiven = false;
    double componentFactor = 0;
};

// Per-run inputs shared by all traces of an evaluation pass.
struct ModelContext {
    OneBasedArray<ComponentCoupling, kMaxModelComponents> coupling;
    double slitFactor = 0;           // scan time per cm of radius (s/cm); 0 for interference data
    double diffusionTimeOffset = 0;  // tD in s, models H, P, S and R
    double slopeReference = 0;       // rref of the slope correction (the meniscus setting), cm
    // Models N and R: the fit and plot variants return the meniscus (boundary) part as
    // the value and the bottom part as the second value, without base line and slope.
    bool partialTraces = false;
    // The validity scale of the current meniscus radius (ValidityScale), refreshed by the
    // engine once per iteration; 1.0 at the start of a fit.
    double validityScale = 1.0;

    // Series values used only by ArchibaldMasses.
    double temperature = 20;  // degrees Celsius
    double psvRho = 0;        // partial specific volume times solvent density, component 1
    double omega2First = 0;   // omega^2 of the first trace, rad^2/s^2
};

// The trace being evaluated.
struct TraceContext {
    double omega2Rel = 1;      // q = omega^2 of the trace / omega1^2
    double scanStartTime = 0;  // t0 in s: time of the trace's first point
    double firstRadius = 0;    // r1 in cm: radius of point 1 of the trace
    int traceNumber = 1;       // index of the trace in the trace store (validity test)
};

}  // namespace vesk
