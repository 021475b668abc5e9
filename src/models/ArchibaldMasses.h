#pragma once
// Molar masses by Archibald's principle (no flux through meniscus and bottom), from a
// fitted model on the first selected trace: M = (dc/dr) / (c r) R T / ((1 - psv rho) omega1^2)
// with R = 8.3166e7 erg/(mol K), at r = rm (models R, N, C, D, O, M) and r = rb (N, R).
#include "models/ModelContext.h"
#include "models/ParameterVector.h"

namespace vesk {

struct ArchibaldResult {
    double meniscusMass = 0;  // g/mol; 0 for models H, P, S
    double bottomMass = 0;    // g/mol; 0 unless the model is N or R
};

// The concentration c is the model value less base line and (N, R) slope term; a c
// below 1e-300 is taken as 1e-300. The fit variant runs with the validity test off and
// without the partial-trace mode; neither `parameters` nor any trace state is changed.
// Uses context.temperature, context.psvRho and context.omega2First.
ArchibaldResult ArchibaldMasses(const ModelContext& context, const ParameterVector& parameters,
                                const TraceContext& firstTrace);

}  // namespace vesk
