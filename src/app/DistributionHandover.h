#pragma once
// What a distribution run hands to the fit set-up: the marked peaks for the start values
// of a multi-component fit, and the results file of a radial-derivative distribution.
#include <optional>

#include "app/FitSetupPeaks.h"

namespace vesk {

struct Session;

// The peaks of the last distribution run, when peaks were marked.
std::optional<DistributionPeaks> PeaksOfDistribution(const Session& session);

// Writes the results file of a radial-derivative distribution with marked peaks that
// prepares a fit (nothing for other distributions). Returns false, after a message on
// the console, when the file could not be written.
bool WriteDistributionResults(Session& session, double frictionRatio);

}  // namespace vesk
