#pragma once
// The records the fit set-up reads and changes, passed together, and the calls into the
// stations it does not own (the initial estimates, the distribution view, the fit
// counters and the display flags of the fit run, the graphs). The Session owns the
// records; the program body fills the calls.
#include <functional>
#include <optional>

#include "app/FitSetupPeaks.h"
#include "common/FitSettings.h"
#include "common/OneBased.h"
#include "models/ParameterVector.h"
#include "scandata/ReferenceData.h"
#include "scandata/TraceStore.h"

namespace vesk {

class Console;

struct FitSetupHooks {
    // The initial estimates of component 1: fills P[1..diffusionSlot] of `parameters` for
    // parameters.kind from the traces and the settings.
    std::function<void(ParameterVector& parameters, int diffusionSlot)> estimateStartValues;
    // The peaks marked in the distribution view the fit follows (nothing without one).
    std::function<std::optional<DistributionPeaks>()> distributionPeaks;
    // After new start values: the results file of a radial-derivative distribution with
    // marked components is written (the call checks that such a distribution precedes
    // the fit); the argument is the rough friction ratio of the start values.
    std::function<void(double frictionRatio)> writeDistributionResults;
    // The two counters of the last fit and the measured fit time are cleared.
    std::function<void()> clearFitCounters;
    // The partial-traces display flag of the graphs is cleared.
    std::function<void()> clearPartialTraces;
    // After every change of the working traces or their point counts (graphs, fit totals).
    std::function<void()> traceSetChanged;
};

struct FitSetupContext {
    Console& console;
    FitSettings& settings;
    TraceStore& store;
    ReferenceData& reference;  // referenceAbsorbance, the time-independent noise
    ParameterVector& parameters;
    // The copy of P taken before the fit: the start values of the report and the restore.
    OneBasedArray<double, kMaxParameters>& startValues;
    FitSetupHooks hooks;
};

// How the set-up ended.
enum class FitSetupResult {
    RunFit,        // parameters set up: the fit run follows
    ShowDataOnly,  // 0 iterations: the graphs and the option menu follow without a fit
};

}  // namespace vesk
