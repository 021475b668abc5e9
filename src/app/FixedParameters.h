#pragma once
// The last part of the fit set-up: the numbered parameters of the model are shown, the
// user says how many and which to hold fixed and types their values (in display units),
// the noise options drop the base line (and the slope correction) from the estimate, and
// the friction ratios couple diffusion coefficients to a molar mass or a friction ratio.
#include <optional>
#include <vector>

#include "app/FitSetupContext.h"

namespace vesk {

// The fixed parameters, the estimated list and the couplings, then previousModel = model.
// clearFitCounters is false when the option menu re-enters here (option L).
void SetUpParameters(FitSetupContext& context, bool clearFitCounters);

// The estimated list for the numbers typed: parameters 1..paramCount in ascending order,
// without those matched by the typed numbers taken in their order (a number that comes
// after a larger one is not matched, so its parameter stays estimated). Nothing when a
// number lies outside 1..paramCount.
std::optional<std::vector<int>> BuildEstimatedList(int paramCount, const std::vector<int>& fixedNumbers);

// With noise elimination the base line (3) is never estimated; with time-independent
// noise the slope correction (6) of models N and R neither.
void RemoveNoiseParameters(std::vector<int>& estimated, ModelKind kind, bool eliminateRI, bool eliminateTI);

// Size of the packed normal matrix for n estimated parameters.
inline int NormalSize(int estimatedCount) { return estimatedCount * (estimatedCount + 1) / 2; }

// Steps of SetUpParameters, exposed for the option menu's tests and re-use:
// "how many parameters shall not to be estimate" and their numbers; returns the estimated list.
std::vector<int> AskFixedParameters(Console& console, int paramCount);
// The values of the parameters not in `estimated`, shown and typed in display units.
void AskFixedValues(FitSetupContext& context, const std::vector<int>& estimated);

}  // namespace vesk
