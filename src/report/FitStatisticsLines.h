#pragma once
// The block of fit settings and fit statistics that follows the run header, in the
// layout of each model family.
#include "common/Real.h"
#include "report/ReportInput.h"
#include "report/ReportWriter.h"

namespace vesk {

// epsilon = 2 D_last / (P4^2 P2): D_last is the last parameter of the vector (the
// diffusion coefficient of the last component), P4 the meniscus, P2 the internal s.
Real ReportEpsilon(const ParameterVector& parameters);

// Writes the lines of the family (after the margin):
//   N:          iterations / OD-max / slit speed; radius range / rpm / outliers;
//               the validity line (label and numbers in magenta); outliers / start time /
//               reference subtracted; rmsd / time difference / SSR; damping / epsilon.
//   R:          as N with its own validity line (all magenta), a TI / RI noise line and
//               a shorter outlier line.
//   C, D, O, H: iterations / slit speed / RI noise, then the N lines without validity.
//   S, M, P:    as C, D, O, H with the damping line in fixed format and epsilon / P2;
//               P spells its outlier label "substruct.".
void PrintFitStatistics(ReportWriter& writer, const ReportInput& input, double slitSpeed);

}  // namespace vesk
