#pragma once
// Parameter sets and traces shared by the model tests: a 50000 rpm run of a 4 S protein
// (D = 6e-7 cm^2/s) in a 12 mm cell from rm = 5.9 cm to rb = 7.2 cm.
#include <string>
#include <vector>

#include "models/ModelContext.h"
#include "models/ParameterVector.h"

namespace vesk::testing {

inline constexpr double kOmega2 = 2.742e7;         // (50000 rpm)^2 in rad^2/s^2
inline constexpr double kSigma = 4e-13 * kOmega2;  // s omega^2 of 4 S, 1/s
inline constexpr double kDiffusion = 6e-7;         // cm^2/s
inline constexpr double kMeniscus = 5.9;
inline constexpr double kBottom = 7.2;

// Component j gets a smaller amplitude, a larger sigma and a smaller D than j - 1.
inline ParameterVector TypicalParameters(ModelKind kind, int components = 1) {
    ParameterVector p = ParameterVector::ForModel(kind, components);
    p.values[kBaseLineSlot] = 0.02;
    p.values[kMeniscusSlot] = kMeniscus;
    if (HasBottomAndSlope(kind)) {
        p.values[kBottomSlot] = kBottom;
        p.values[kSlopeSlot] = 0.05;
    }
    if (HasConcentrationParameter(kind)) p.values[kConcentrationSlot] = 0.1;
    for (int j = 1; j <= components; ++j) {
        const ComponentSlots s = p.Slots(j);
        p.values[s.amplitude] = 0.8 / j;
        p.values[s.svedberg] = kSigma * (1 + 0.6 * (j - 1));
        p.values[s.diffusion] = kDiffusion / (1 + 0.5 * (j - 1));
    }
    return p;
}

inline ModelContext TypicalContext() {
    ModelContext c;
    c.slitFactor = 40;  // s per cm of scan
    c.diffusionTimeOffset = 200;
    c.slopeReference = kMeniscus;
    c.validityScale = 0.9;
    c.temperature = 20;
    c.psvRho = 0.73;
    c.omega2First = kOmega2;
    return c;
}

inline TraceContext TypicalTrace(double startTime = 3000) {
    TraceContext t;
    t.omega2Rel = 0.98;
    t.scanStartTime = startTime;
    t.firstRadius = 5.85;
    t.traceNumber = 7;
    return t;
}

// Radii from just past the meniscus to just before the bottom.
inline std::vector<double> CellRadii(int count = 25, double from = 5.905, double to = 7.19) {
    std::vector<double> r;
    for (int i = 0; i < count; ++i) r.push_back(from + (to - from) * i / (count - 1));
    return r;
}

// Radii 0.002 cm apart, as a scan's points.
inline std::vector<double> FineRadii(double from, double to) {
    std::vector<double> r;
    for (double x = from; x < to; x += 0.002) r.push_back(x);
    return r;
}

inline std::string KindName(ModelKind kind) { return std::string(1, ModelLetter(kind)); }

}  // namespace vesk::testing
