#include "app/FitRunStep.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/FitGraphs.h"
#include "app/Session.h"
#include "fitpass/AllTracesProblem.h"
#include "fitpass/FitInputProblem.h"
#include "fitpass/FitModelContext.h"
#include "fitpass/FitParameterTransfer.h"
#include "fitpass/FitProgress.h"
#include "fitpass/FitRunTotals.h"
#include "fitpass/NoiseChoice.h"
#include "fitting/FitFailure.h"
#include "fitting/ModelParameterConstraints.h"
#include "fitting/RunFit.h"
#include "lammfit/LammPassModel.h"
#include "scandata/SeriesLimits.h"

namespace vesk {

namespace {

double TimeOfDay(Console& console) {
    int h = 0, m = 0, s = 0, c = 0;
    console.GetTime(h, m, s, c);
    return h * 3600.0 + m * 60.0 + s + c * 0.01;
}

// The couplings of the diffusion coefficients set up with the fixed parameters.
void TakeCouplings(const FitSettings& s, ModelContext& context) {
    for (std::size_t k = 1; k <= kMaxModelComponents; ++k) {
        context.coupling[k].massGiven = s.molarMassGiven[k];
        context.coupling[k].frictionGiven = s.frictionGiven[k];
        context.coupling[k].componentFactor = s.componentFactor[k];
    }
}

// After the fit the common clip near the bottom follows the noise the fit found: for
// every working trace it is lowered to the copy taken before the branch question less
// the trace's base line and the time-independent noise at its last point.
void LowerClip(Session& session) {
    FitSettings& s = session.settings;
    if (s.maxAbsorbanceNearBottom <= 1e-300) return;
    const TraceStore& store = session.traces;
    double largest = session.largestSignalCopy;
    for (Index pos = store.firstTrace; pos <= store.lastTrace; ++pos) {
        const Trace& trace = store.traces[store.order[pos]];
        const int last = trace.pointCount;
        const double noise = last > 0 ? session.reference.timeIndependentNoise[last] : 0.0;
        s.maxAbsorbanceNearBottom =
            std::min(s.maxAbsorbanceNearBottom, session.maxAbsorbanceCopy - trace.baseline - noise);
        largest = std::min(largest, session.largestSignalCopy - trace.baseline - noise);
    }
    session.largestSignal = largest;
}

// The reason a fit did not run or failed, in light red, and that the set-up follows.
void ReportFitFailure(Console& con, const std::string& reason) {
    con.TextColor(LightRed);
    con.WriteLn(reason);
    con.WriteLn("Set up the fit again.");
    con.TextColor(White);
}

}  // namespace

void PrepareModelContext(Session& session) {
    FillModelContext(session.settings, session.traces, session.modelContext);
    TakeCouplings(session.settings, session.modelContext);
}

bool RunFitStep(Session& session, bool continuation) {
    Console& con = session.console;
    FitSettings& s = session.settings;
    TraceStore& store = session.traces;
    if (!continuation) {
        ComputeSeriesLimits(store);
        con.WriteLn();
        s.displayStep = 1;
    }
    if (const std::string problem = FitInputProblem(store); !problem.empty()) {
        ReportFitFailure(con, "The fit cannot start: " + problem);
        return false;
    }

    FitDisplay display(session);
    display.OpenFitWindow();

    const double started = TimeOfDay(con);
    con.FlushKeyQueue();

    PrepareModelContext(session);
    TracePassOptions passOptions;
    passOptions.noise = NoiseChoiceOf(s);
    // The residuals of a pass at the start of a fit are drawn as the pass ends. Those of
    // a pass after a step are drawn by the iteration's progress display, which follows
    // that pass at once (nothing is shown in between) with the same residuals.
    passOptions.observer = [&display](const PassDisplay& pass) {
        if (pass.stage != EvaluationStage::AfterStep) display.ShowResiduals(pass);
    };
    LammPassModel lammModel;  // model L: the numerical solutions of the whole run
    if (session.parameters.kind == ModelKind::L) passOptions.model = &lammModel;
    AllTracesProblem problem(
        session.modelContext, session.parameters,
        TracePassRecords{store, session.reference.timeIndependentNoise, session.passResults}, passOptions);

    FitOptions options;
    options.maxIterations = s.maxIterations;
    options.constraints = ModelParameterConstraints(s.model.value_or(ModelKind::N),
                                                    session.parameters.components, session.amplitudeEstimate);
    FitMode mode = FitMode::New;
    if (continuation) {
        mode = FitMode::Continue;
        options.damping = std::min(session.fitState.finalDamping, 2.0);
    } else {
        // The set-up clears the iteration and fault counts; option L keeps them, and the
        // new fit counts on from there.
        const int iterations = session.fitState.iterationCount;
        const int faults = session.fitState.faultCount;
        session.fitState.Load(FitValuesOf(session.parameters), FitEstimatedOf(session.parameters));
        session.fitState.iterationCount = iterations;
        session.fitState.faultCount = faults;
        options.damping = std::fabs(s.damping);
    }
    session.startDamping = options.damping;

    const FitCallbacks callbacks = MakeFitCallbacks(
        session.passResults, [&display](const FitProgress& p) { display.ShowProgress(p); },
        [&con] {
            if (!con.KeyPressed()) return false;
            const std::uint8_t key = con.ReadKey();
            if (key == 0) {
                con.ReadKey();
                return false;
            }
            return IsFitStopKey(key);
        });
    session.fitSummary = RunFit(mode, options, problem, session.fitState, callbacks);
    session.fitTime += TimeOfDay(con) - started;
    const std::string failure = FitFailure(session.fitSummary, session.fitState, session.passResults.problem);
    if (!failure.empty()) {
        // Nothing of the failed fit is kept: a continuation starts a new fit, and the
        // parameters keep the values it started from.
        session.fitState.started = false;
        session.windows.plotWindow().HidePlotWindow();
        ReportFitFailure(con, "The fit failed: " + failure);
        return false;
    }
    StoreFitResult(session.fitState.parameters, session.fitState.estimated,
                   session.fitState.standardDeviations, session.parameters);

    con.Sound(700);
    con.Delay(300);
    con.NoSound();

    display.ShowResult();
    LowerClip(session);
    return true;
}

}  // namespace vesk
