#pragma once
// The four report lines of the derived quantities of one component.
#include <string_view>

#include "common/TextOutput.h"
#include "report/DerivedQuantities.h"
#include "report/ReportColour.h"

namespace vesk {

// Writes, each line after `margin`, all numbers in FormatSci11 separated by three blanks:
//   "Molecular mass/stdv/(psv*rho)  " M, sd of M, psv rho      (then colour yellow)
//   "Stokes radius(water)(m)/excluded volume(L/g) " R_s in m, u_s
//   "Water thicknis from stokes radius(m)//-Vol/g " shell thickness in m, hydration volume
//   "const.frict.ratio/viscosity/rho" (frictional ratio given) or
//   "Friction ratio/viscosity/rho   " (otherwise) f/f0, viscosity, density
// The last line is not ended: the report's next line end ends it. Then colour white.
void PrintDerivedQuantities(TextOutput& out, std::string_view margin, const ComponentHydrodynamics& component,
                            const SolutionConditions& solution, const ReportColour& colour = {});

}  // namespace vesk
