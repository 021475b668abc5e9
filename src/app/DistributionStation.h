#pragma once
// The distribution path between the branch question and the fit set-up: the method, the
// latest scan with a developed plateau, the computation and view of the distribution,
// the peak marks that become start values of a multi-component fit, further scans and
// smoothing on request, and the collection of earlier scans for the extrapolation to
// infinite time.
#include <optional>

#include "app/FitSetupPeaks.h"

namespace vesk {

struct Session;

enum class DistributionEnd {
    FitSetup,  // the fit set-up follows (with the marked peaks, if any)
    Plot,      // "Go directly for producing the distribution plot" answered Y
};

// Runs the distribution path; `extrapolation` is the '#' answer of the branch question.
DistributionEnd RunDistributionStation(Session& session, bool extrapolation);

// The peaks of the last distribution run for the start values of a fit, when peaks
// were marked.
std::optional<DistributionPeaks> PeaksOfDistribution(const Session& session);

// Writes the results file of a radial-derivative distribution with marked peaks that
// prepares a fit (nothing for other distributions). Returns false, after a message on
// the console, when the file could not be written.
bool WriteDistributionResults(Session& session, double frictionRatio);

}  // namespace vesk
