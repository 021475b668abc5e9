#include "fitting/EvaluateAllTraces.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "fitting/FitRunTotals.h"
#include "fitting/ParallelFor.h"
#include "fitting/TraceColour.h"
#include "models/DiffusionCoupling.h"
#include "models/ModelContext.h"
#include "models/ModelEvaluation.h"
#include "models/ModelInputCheck.h"
#include "models/ParameterVector.h"
#include "models/PrepareTrace.h"
#include "models/TraceState.h"
#include "models/ValidityScale.h"

namespace vesk {

namespace {

using BlockSums = TracePassWorkspace::BlockSums;

const Trace& TraceOf(const TraceStore& store, const PassBlock& block) {
    return store.traces[static_cast<std::size_t>(block.trace)];
}

TraceContext TraceContextOf(const Trace& trace, int traceNumber) {
    TraceContext t;
    t.omega2Rel = trace.omega2Rel;
    t.scanStartTime = trace.scanStartTime;
    t.firstRadius = trace.radius.empty() ? 0.0 : trace.radius[1];
    t.traceNumber = traceNumber;
    return t;
}

// The parameter vector of this pass: the layout with the requested values, the coupled
// diffusion coefficients written into their slots (and back into the request where
// they are not estimated).
ParameterVector PassParameters(const ModelContext& context, const ParameterVector& layout,
                               const EvaluationRequest& request) {
    const int count = layout.count;
    if (count < 1 || count > kMaxParameters)
        throw std::invalid_argument("the parameter layout of the fit has " + std::to_string(count) +
                                    " parameters");
    if (static_cast<int>(request.parameters.size()) < count)
        throw std::invalid_argument("the fit has " + std::to_string(request.parameters.size()) +
                                    " parameter values for a model of " + std::to_string(count));
    for (int index : request.estimated)
        if (index < 1 || index > count)
            throw std::invalid_argument("estimated parameter " + std::to_string(index) +
                                        " is not a parameter of the model");
    ParameterVector p = layout;
    for (int i = 1; i <= kMaxParameters; ++i)
        p.values[i] = i <= count ? request.parameters[static_cast<std::size_t>(i)] : 0.0;
    ApplyDiffusionCoupling(context, p);
    for (int i = 1; i <= count; ++i) {
        const bool estimated =
            std::find(request.estimated.begin(), request.estimated.end(), i) != request.estimated.end();
        if (!estimated) request.parameters[static_cast<std::size_t>(i)] = p.values[i];
    }
    return p;
}

void BuildTable(const TraceStore& store, int n, PassTable& table) {
    table.Reset(n);
    for (int position = store.firstTrace; position <= store.lastTrace; ++position) {
        const int c = store.order[static_cast<std::size_t>(position)];
        const Trace& trace = store.traces[static_cast<std::size_t>(c)];
        table.AddBlock(position, c, trace.firstPoint, trace.pointCount);
    }
}

// The first trace whose inputs the models cannot evaluate, as a message; empty if none.
std::string InputProblem(const ModelContext& context, const ParameterVector& p, const TraceStore& store,
                         const PassTable& table) {
    for (const PassBlock& block : table.blocks()) {
        if (block.pointCount() == 0) continue;
        const std::string problem =
            ModelInputProblem(context, p, TraceContextOf(TraceOf(store, block), block.trace));
        if (!problem.empty()) return "trace " + std::to_string(block.trace) + ": " + problem;
    }
    return {};
}

// Residuals and derivatives of one trace.
void EvaluateBlock(const ModelContext& context, const ParameterVector& passParameters,
                   const OneBased<int>& estimated, const Trace& trace, const PassBlock& block,
                   PassTable& table, BlockSums& sums) {
    ParameterVector p = passParameters;  // the fit variant writes coupled D into its own copy
    const TraceContext traceContext = TraceContextOf(trace, block.trace);
    TraceState state;
    PrepareTrace(context, p, traceContext, state);
    const int n = table.parameterCount();
    for (int j = block.firstPoint; j <= block.lastPoint; ++j) {
        const Real r = trace.radius[static_cast<std::size_t>(j)];
        const ModelResult result = EvaluateWithDerivatives(context, p, traceContext, state, r);
        table.value(block, j) = static_cast<double>(result.value);
        table.residual(block, j) =
            static_cast<double>(static_cast<Real>(trace.signal[static_cast<std::size_t>(j)]) - result.value);
        if (n == 0) continue;
        double* d = table.derivatives(block, j);
        for (int k = 1; k <= n; ++k)
            d[k - 1] = result.derivative[static_cast<std::size_t>(estimated[static_cast<std::size_t>(k)])];
    }
    sums.validityFound = state.validityFound;
    sums.validityValue = state.validityValue;
}

// Corrected residuals and derivatives of one trace, its fitted curve and its sums.
void AccumulateBlock(const Trace& trace, const PassBlock& block, int b, const PassTable& table,
                     const NoiseMeans& means, std::vector<double>& fitted, BlockSums& sums) {
    const int n = table.parameterCount();
    sums.ssr = 0;
    sums.ssRef = 0;
    sums.gradient.assign(static_cast<std::size_t>(n), 0);
    sums.matrix.assign(static_cast<std::size_t>(n) * static_cast<std::size_t>(n + 1) / 2, 0);
    const Real ri = means.RI(b);
    const double baseline = static_cast<double>(ri);
    std::vector<Real> d(static_cast<std::size_t>(n));
    for (int j = block.firstPoint; j <= block.lastPoint; ++j) {
        const Real y = trace.signal[static_cast<std::size_t>(j)];
        const Real residual = table.residual(block, j);
        const Real ti = means.TI(j);
        for (int k = 1; k <= n; ++k)
            d[static_cast<std::size_t>(k - 1)] = static_cast<Real>(table.derivative(block, j, k)) -
                                                 means.TIDerivative(j, k) - means.RIDerivative(b, k);
        fitted[block.offset + static_cast<std::size_t>(j - block.firstPoint)] =
            static_cast<double>(table.value(block, j) + ri + ti);
        const Real e = residual - ti - ri;
        sums.ssr += e * e;
        const Real reference = y - baseline;
        sums.ssRef += reference * reference;
        std::size_t at = 0;
        for (int k = 0; k < n; ++k) {
            const Real dk = d[static_cast<std::size_t>(k)];
            sums.gradient[static_cast<std::size_t>(k)] += e * dk;
            for (int l = k; l < n; ++l) sums.matrix[at++] += dk * d[static_cast<std::size_t>(l)];
        }
    }
}

bool SumsFinite(const BlockSums& sums) {
    auto finite = [](Real x) { return std::isfinite(x); };
    return std::all_of(sums.gradient.begin(), sums.gradient.end(), finite) &&
           std::all_of(sums.matrix.begin(), sums.matrix.end(), finite);
}

EvaluationResult NotEvaluable(const TraceStore& store, TracePassResults& results, std::string problem) {
    results.problem = std::move(problem);
    const FitRunTotals totals = PrepareFitRun(store);
    EvaluationResult result;
    result.ssr = std::numeric_limits<double>::infinity();
    result.ssRef = totals.ssRef;
    result.pointCount = totals.pointCount;
    return result;
}

void Commit(const TracePassWorkspace& workspace, NoiseChoice noise, TracePassRecords& records) {
    TraceStore& store = records.store;
    TracePassResults& results = records.results;
    const PassTable& table = workspace.table;
    if (results.residual.size() < store.traces.size()) {
        results.residual.resize(store.traces.size());
        results.fittedCurve.resize(store.traces.size());
    }
    int b = 0;
    for (const PassBlock& block : table.blocks()) {
        ++b;
        Trace& trace = store.traces[static_cast<std::size_t>(block.trace)];
        trace.baseline = static_cast<double>(workspace.means.RI(b));
        if (block.pointCount() == 0) continue;
        OneBased<double>& residual = results.residual[static_cast<std::size_t>(block.trace)];
        OneBased<double>& fitted = results.fittedCurve[static_cast<std::size_t>(block.trace)];
        const std::size_t size = static_cast<std::size_t>(block.lastPoint);
        if (residual.size() < size) residual.resize(size, 0.0);
        if (fitted.size() < size) fitted.resize(size, 0.0);
        for (int j = block.firstPoint; j <= block.lastPoint; ++j) {
            residual[static_cast<std::size_t>(j)] = table.residual(block, j);
            fitted[static_cast<std::size_t>(j)] =
                workspace.fitted[block.offset + static_cast<std::size_t>(j - block.firstPoint)];
            records.timeIndependentNoise[j] =
                noise.timeIndependent ? static_cast<double>(workspace.means.TI(j)) : 0.0;
        }
    }
}

void Observe(const TracePassOptions& options, const EvaluationRequest& request,
             const TracePassRecords& records, const PassTable& table) {
    if (!options.observer) return;
    PassDisplay display{request.stage, request.iterationCount, records.store, records.results, {}};
    display.traces.reserve(table.blocks().size());
    for (const PassBlock& block : table.blocks())
        display.traces.push_back(PassTraceLine{block.position, block.trace,
                                               TraceDrawingColour(block.position), block.firstPoint,
                                               block.lastPoint});
    options.observer(display);
}

}  // namespace

std::string TracePassSetUpProblem(const TraceStore& store) {
    if (store.lastTrace > store.order.size())
        return "the last selected position " + std::to_string(store.lastTrace) +
               " lies beyond the working order of " + std::to_string(store.order.size()) + " traces";
    if (store.firstTrace == 0 && store.lastTrace > 0) return "the first selected position is 0";
    for (int position = store.firstTrace; position <= store.lastTrace; ++position) {
        const int c = store.order[static_cast<std::size_t>(position)];
        if (c < 1 || static_cast<std::size_t>(c) > store.traces.size())
            return "position " + std::to_string(position) + " names trace " + std::to_string(c) +
                   ", which is not loaded";
        const Trace& trace = store.traces[static_cast<std::size_t>(c)];
        if (trace.pointCount > kMaxPoints)
            return "trace " + std::to_string(c) + " has more than " + std::to_string(kMaxPoints) + " points";
        if (trace.pointCount > trace.radius.size() || trace.pointCount > trace.signal.size())
            return "trace " + std::to_string(c) + " uses " + std::to_string(trace.pointCount) +
                   " points but stores " + std::to_string(std::min(trace.radius.size(), trace.signal.size()));
        if (trace.firstPoint < 1) return "trace " + std::to_string(c) + " has first point 0";
    }
    return {};
}

EvaluationResult EvaluateAllTraces(const ModelContext& runContext, const ParameterVector& layout,
                                   const EvaluationRequest& request, const TracePassOptions& options,
                                   TracePassRecords& records, TracePassWorkspace& workspace,
                                   NormalEquations& equations) {
    const TraceStore& store = records.store;
    if (const std::string problem = TracePassSetUpProblem(store); !problem.empty())
        throw std::invalid_argument(problem);
    const int n = static_cast<int>(request.estimated.size());
    if (equations.matrix.size() != n || static_cast<int>(equations.gradient.size()) != n) {
        equations.matrix.Resize(n);
        equations.gradient.assign(static_cast<std::size_t>(n), 0);
    }

    ModelContext context = runContext;
    context.partialTraces = false;
    const ParameterVector p = PassParameters(context, layout, request);
    context.validityScale =
        request.stage == EvaluationStage::FitStart ? 1.0 : ValidityScale(p.values[kMeniscusSlot]);

    PassTable& table = workspace.table;
    BuildTable(store, n, table);
    if (std::string problem = InputProblem(context, p, store, table); !problem.empty())
        return NotEvaluable(store, records.results, std::move(problem));

    const int threads = PassThreadCount(options.threads);
    const int blockCount = static_cast<int>(table.blocks().size());
    workspace.sums.resize(static_cast<std::size_t>(blockCount));
    ParallelFor(blockCount, threads, [&](int b) {
        const PassBlock& block = table.blocks()[static_cast<std::size_t>(b - 1)];
        EvaluateBlock(context, p, request.estimated, TraceOf(store, block), block, table,
                      workspace.sums[static_cast<std::size_t>(b - 1)]);
    });

    EliminateNoise(table, options.noise, threads, workspace.means);

    workspace.fitted.resize(table.pointTotal());
    ParallelFor(blockCount, threads, [&](int b) {
        const PassBlock& block = table.blocks()[static_cast<std::size_t>(b - 1)];
        AccumulateBlock(TraceOf(store, block), block, b, table, workspace.means, workspace.fitted,
                        workspace.sums[static_cast<std::size_t>(b - 1)]);
    });

    // The per-trace sums in the order of the pass.
    Real ssr = 0, ssRef = 0;
    ValidityResult validity;
    for (int b = 1; b <= blockCount; ++b) {
        const BlockSums& sums = workspace.sums[static_cast<std::size_t>(b - 1)];
        ssr += sums.ssr;
        ssRef += sums.ssRef;
        TraceState state;
        state.validityFound = sums.validityFound;
        state.validityValue = sums.validityValue;
        validity.Fold(state, table.blocks()[static_cast<std::size_t>(b - 1)].trace);
    }
    if (!std::isfinite(ssr) || !std::all_of(workspace.sums.begin(), workspace.sums.end(), SumsFinite))
        return NotEvaluable(store, records.results, "the model gives no finite value at these parameters");
    for (int b = 1; b <= blockCount; ++b) {
        const BlockSums& sums = workspace.sums[static_cast<std::size_t>(b - 1)];
        std::size_t at = 0;
        for (int k = 1; k <= n; ++k) {
            equations.gradient[static_cast<std::size_t>(k)] += sums.gradient[static_cast<std::size_t>(k - 1)];
            for (int l = k; l <= n; ++l) equations.matrix(k, l) += sums.matrix[at++];
        }
    }

    Commit(workspace, options.noise, records);
    TracePassResults& results = records.results;
    results.ssr = static_cast<double>(ssr);
    results.ssRef = static_cast<double>(ssRef);
    results.pointCount = static_cast<long>(table.pointTotal());
    results.validityMaximum = validity.maximum;
    results.validityTrace = validity.traceNumber;
    results.problem.clear();
    ++results.passes;
    Observe(options, request, records, table);

    EvaluationResult result;
    result.ssr = results.ssr;
    result.ssRef = results.ssRef;
    result.pointCount = results.pointCount;
    return result;
}

}  // namespace vesk
