#include "fitpass/EvaluateAllTraces.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <stdexcept>
#include <string>

#include "fitpass/FitRunTotals.h"
#include "fitpass/TraceColour.h"
#include "fitpass/TraceContextOf.h"
#include "models/DiffusionCoupling.h"
#include "models/ModelContext.h"
#include "models/ModelEvaluation.h"
#include "models/ModelInputCheck.h"
#include "models/ModelKind.h"
#include "models/ParameterVector.h"
#include "models/PrepareTrace.h"
#include "models/TraceState.h"
#include "models/ValidityScale.h"
#include "parallel/ParallelFor.h"

namespace vesk {

namespace {

using BlockSums = TracePassWorkspace::BlockSums;

const Trace& TraceOf(const TraceStore& store, const PassBlock& block) { return store.traces[block.trace]; }

// The parameter vector of this pass: the layout with the requested values, the coupled
// diffusion coefficients written into their slots (and back into the request where
// they are not estimated).
ParameterVector PassParameters(const ModelContext& context, const ParameterVector& layout,
                               const EvaluationRequest& request) {
    const int count = layout.count;
    if (count < 1 || count > kMaxParameters)
        throw std::invalid_argument("the parameter layout of the fit has " + std::to_string(count) +
                                    " parameters");
    if (request.parameters.count() < count)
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

void BuildTable(const TraceStore& store, int n, bool storeDerivatives, PassTable& table) {
    table.Reset(n, storeDerivatives);
    for (int position = store.firstTrace; position <= store.lastTrace; ++position) {
        const int c = store.order[position];
        const Trace& trace = store.traces[c];
        table.AddBlock(position, c, trace.firstPoint, trace.pointCount);
    }
    table.Allocate();
}

// The first trace whose inputs the models cannot evaluate, as a message; empty if none.
// A model with a bottom describes the solution column up to the bottom only: with the
// bottom at or before a fitted radius its bottom term grows without bound there (a step
// of a badly determined bottom into the data gave sums of squares near 1e26 on a real
// run), so such a point is not evaluable and the engine takes the step back.
std::string InputProblem(const ModelContext& context, const ParameterVector& p, const TraceStore& store,
                         const PassTable& table) {
    const bool bottom = HasBottomAndSlope(p.kind);
    for (const PassBlock& block : table.blocks()) {
        if (block.pointCount() == 0) continue;
        const Trace& trace = TraceOf(store, block);
        const std::string problem = ModelInputProblem(context, p, TraceContextOf(trace, block.trace));
        if (!problem.empty()) return "trace " + std::to_string(block.trace) + ": " + problem;
        if (bottom && !(p.values[kBottomSlot] > trace.radius[block.lastPoint]))
            return "trace " + std::to_string(block.trace) +
                   ": the bottom radius must lie beyond the last fitted radius";
    }
    return {};
}

// The sums of a pass are formed in extended precision from values stored as doubles.
// With every stored residual and derivative finite, every corrected value is below 4
// times the largest double and every sum of products over at most 500 x 2205 points far
// below the largest extended value, so the sums are finite exactly when the stored values
// are. That lets the pass decide before it accumulates whether it may write the records.
static_assert(std::numeric_limits<Real>::max_exponent >= 2 * std::numeric_limits<double>::max_exponent + 64,
              "the extended type must hold any sum of products of doubles of a pass");

// Residuals, model values and derivatives of one trace, written from the block's first
// point on (derivatives n per point); notes whether all residuals and derivatives are
// finite.
void EvaluateBlock(const ModelContext& context, const ParameterVector& passParameters, const PassModel* model,
                   const OneBased<int>& estimated, const Trace& trace, const PassBlock& block, int n,
                   double* residuals, double* values, double* derivatives, BlockSums& sums) {
    ParameterVector p = passParameters;  // the fit variant writes coupled D into its own copy
    const TraceContext traceContext = TraceContextOf(trace, block.trace);
    TraceState state;
    if (!model) PrepareTrace(context, p, traceContext, state);
    bool finite = true;
    for (int j = block.firstPoint; j <= block.lastPoint; ++j) {
        const std::size_t point = static_cast<std::size_t>(j - block.firstPoint);
        const Real r = trace.radius[j];
        const ModelResult result = model ? model->Evaluate(block.trace, j)
                                         : EvaluateWithDerivatives(context, p, traceContext, state, r);
        values[point] = static_cast<double>(result.value);
        const double residual = static_cast<double>(static_cast<Real>(trace.signal[j]) - result.value);
        residuals[point] = residual;
        finite = finite && std::isfinite(residual);
        double* d = derivatives + point * static_cast<std::size_t>(n);
        for (int k = 1; k <= n; ++k) {
            d[k - 1] = result.derivative[static_cast<std::size_t>(estimated[static_cast<std::size_t>(k)])];
            finite = finite && std::isfinite(d[k - 1]);
        }
    }
    sums.validityFound = state.validityFound;
    sums.validityValue = state.validityValue;
    sums.finite = finite;
}

// Corrected residuals and derivatives of one trace and its sums; the model values of the
// block become its fitted curve. The sums are kept in locals (and so in no cache line
// that another thread writes) and stored once at the end.
void AccumulateBlock(const Trace& trace, const PassBlock& block, int b, const double* residuals,
                     double* values, const double* derivatives, const NoiseMeans& means, BlockSums& sums) {
    const int n = means.parameters;
    Real ssr = 0;
    Real ssRef = 0;
    std::array<Real, kMaxParameters> gradient{};
    std::array<Real, kMaxParameters*(kMaxParameters + 1) / 2> matrix{};
    std::array<Real, kMaxParameters> d{};
    const Real ri = means.RI(b);
    const double baseline = static_cast<double>(ri);
    for (int j = block.firstPoint; j <= block.lastPoint; ++j) {
        const std::size_t point = static_cast<std::size_t>(j - block.firstPoint);
        const Real y = trace.signal[j];
        const Real residual = residuals[point];
        const Real ti = means.TI(j);
        const double* raw = derivatives + point * static_cast<std::size_t>(n);
        for (int k = 1; k <= n; ++k)
            d[static_cast<std::size_t>(k - 1)] =
                static_cast<Real>(raw[k - 1]) - means.TIDerivative(j, k) - means.RIDerivative(b, k);
        values[point] = static_cast<double>(values[point] + ri + ti);
        const Real e = residual - ti - ri;
        ssr += e * e;
        const Real reference = y - baseline;
        ssRef += reference * reference;
        std::size_t at = 0;
        for (int k = 0; k < n; ++k) {
            const Real dk = d[static_cast<std::size_t>(k)];
            gradient[static_cast<std::size_t>(k)] += e * dk;
            for (int l = k; l < n; ++l) matrix[at++] += dk * d[static_cast<std::size_t>(l)];
        }
    }
    sums.ssr = ssr;
    sums.ssRef = ssRef;
    sums.gradient.assign(gradient.begin(), gradient.begin() + n);
    sums.matrix.assign(matrix.begin(), matrix.begin() + static_cast<std::ptrdiff_t>(n) * (n + 1) / 2);
}

// The residuals and fitted curve of one block into the records of its trace.
void CommitBlock(const PassBlock& block, const double* residuals, const double* fitted,
                 TracePassResults& results) {
    TracePassResults::CurveSpan& span = results.curveSpan[static_cast<std::size_t>(block.trace)];
    span = {results.passes + 1, block.firstPoint, block.lastPoint};
    OneBased<double>& residual = results.residual[static_cast<std::size_t>(block.trace)];
    OneBased<double>& curve = results.fittedCurve[block.trace];
    const std::size_t size = static_cast<std::size_t>(block.lastPoint);
    if (residual.size() < size) residual.resize(size, 0.0);
    if (curve.size() < size) curve.resize(size, 0.0);
    const std::size_t first = static_cast<std::size_t>(block.firstPoint);
    std::copy(residuals, residuals + block.pointCount(), &residual[first]);
    std::copy(fitted, fitted + block.pointCount(), &curve[first]);
}

// Before the blocks are committed: the record arrays of every trace, and for every trace
// the last block of the pass that evaluates it (a trace named twice in the working order
// is written once, with the values a pass in order would leave).
void PrepareCommit(const TraceStore& store, const PassTable& table, TracePassWorkspace& workspace,
                   TracePassResults& results) {
    if (results.residual.size() < store.traces.size()) {
        results.residual.resize(store.traces.size());
        results.fittedCurve.resize(store.traces.size());
    }
    if (results.curveSpan.size() < store.traces.size()) results.curveSpan.resize(store.traces.size());
    workspace.lastBlockOfTrace.assign(store.traces.size() + 1, 0);
    int b = 0;
    for (const PassBlock& block : table.blocks())
        workspace.lastBlockOfTrace[static_cast<std::size_t>(block.trace)] = ++b;
}

// Passes of up to this many points commit their records on the calling thread.
constexpr std::size_t kSerialCommitPoints = 1 << 16;

std::size_t PassPointCount(const PassTable& table) {
    std::size_t points = 0;
    for (const PassBlock& block : table.blocks()) points += static_cast<std::size_t>(block.pointCount());
    return points;
}

bool CommitsBlock(const TracePassWorkspace& workspace, const PassBlock& block, int b) {
    return block.pointCount() > 0 && workspace.lastBlockOfTrace[static_cast<std::size_t>(block.trace)] == b;
}

// What the pass writes besides the residuals and curves: the baselines of the traces and
// the TI display array at every point index a block uses.
void CommitNoise(TracePassWorkspace& workspace, NoiseChoice noise, TracePassRecords& records) {
    const PassTable& table = workspace.table;
    const NoiseMeans& means = workspace.means;
    int b = 0;
    for (const PassBlock& block : table.blocks())
        records.store.traces[block.trace].baseline = static_cast<double>(means.RI(++b));
    const int first = table.firstIndex();
    const int last = table.lastIndex();
    if (last < first) return;
    std::vector<int>& coverage = workspace.coverage;
    coverage.assign(static_cast<std::size_t>(last - first + 2), 0);
    for (const PassBlock& block : table.blocks()) {
        if (block.pointCount() == 0) continue;
        ++coverage[static_cast<std::size_t>(block.firstPoint - first)];
        --coverage[static_cast<std::size_t>(block.lastPoint - first + 1)];
    }
    int blocksAtIndex = 0;
    for (int j = first; j <= last; ++j) {
        blocksAtIndex += coverage[static_cast<std::size_t>(j - first)];
        if (blocksAtIndex > 0)
            records.timeIndependentNoise[j] = noise.timeIndependent ? static_cast<double>(means.TI(j)) : 0.0;
    }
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

std::size_t TracePassWorkspace::BytesHeld() const {
    std::size_t bytes = table.BytesHeld();
    for (const PassBuffer& buffer : traceDerivatives) bytes += buffer.capacity() * sizeof(double);
    for (const BlockSums& s : sums) bytes += (s.gradient.capacity() + s.matrix.capacity()) * sizeof(Real);
    bytes += sums.capacity() * sizeof(BlockSums);
    bytes += (means.ti.capacity() + means.tiDerivative.capacity() + means.ri.capacity() +
              means.riDerivative.capacity()) *
             sizeof(Real);
    bytes +=
        (means.tracesAtIndex.capacity() + lastBlockOfTrace.capacity() + coverage.capacity()) * sizeof(int);
    return bytes;
}

std::string TracePassSetUpProblem(const TraceStore& store) {
    if (store.lastTrace > store.order.count())
        return "the last selected position " + std::to_string(store.lastTrace) +
               " lies beyond the working order of " + std::to_string(store.order.size()) + " traces";
    if (store.firstTrace == 0 && store.lastTrace > 0) return "the first selected position is 0";
    for (int position = store.firstTrace; position <= store.lastTrace; ++position) {
        const int c = store.order[position];
        if (c < 1 || c > store.traces.count())
            return "position " + std::to_string(position) + " names trace " + std::to_string(c) +
                   ", which is not loaded";
        const Trace& trace = store.traces[c];
        if (trace.pointCount > kMaxPoints)
            return "trace " + std::to_string(c) + " has more than " + std::to_string(kMaxPoints) + " points";
        if (trace.pointCount > trace.radius.count() || trace.pointCount > trace.signal.count())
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
    const int n = request.estimated.count();
    if (equations.matrix.size() != n || equations.gradient.count() != n) {
        equations.matrix.Resize(n);
        equations.gradient.assign(static_cast<std::size_t>(n), 0);
    }

    ModelContext context = runContext;
    context.partialTraces = false;
    const ParameterVector p = PassParameters(context, layout, request);
    context.validityScale =
        request.stage == EvaluationStage::FitStart ? 1.0 : ValidityScale(p.values[kMeniscusSlot]);

    PassTable& table = workspace.table;
    BuildTable(store, n, options.noise.timeIndependent, table);
    if (std::string problem = InputProblem(context, p, store, table); !problem.empty())
        return NotEvaluable(store, records.results, std::move(problem));
    if (options.model) {
        if (std::string problem = options.model->Prepare(context, p, store); !problem.empty())
            return NotEvaluable(store, records.results, std::move(problem));
    }

    const int threads = PassThreadCount(options.threads);
    const int blockCount = static_cast<int>(table.blocks().size());
    workspace.sums.resize(static_cast<std::size_t>(blockCount));
    auto blockAt = [&](int b) -> const PassBlock& { return table.blocks()[static_cast<std::size_t>(b - 1)]; };
    auto sumsOf = [&](int b) -> BlockSums& { return workspace.sums[static_cast<std::size_t>(b - 1)]; };
    auto allFinite = [&] {
        return std::all_of(workspace.sums.begin(), workspace.sums.end(),
                           [](const BlockSums& sums) { return sums.finite; });
    };
    const char* const notFinite = "the model gives no finite value at these parameters";

    if (table.storesDerivatives()) {
        // TI noise: the means over the traces at every point index need the derivatives
        // of all traces before any trace can be accumulated.
        ParallelFor(blockCount, threads, [&](int b) {
            const PassBlock& block = blockAt(b);
            EvaluateBlock(context, p, options.model, request.estimated, TraceOf(store, block), block, n,
                          table.residuals(block), table.values(block),
                          table.derivatives(block, block.firstPoint), sumsOf(b));
        });
        if (!allFinite()) return NotEvaluable(store, records.results, notFinite);
        EliminateNoise(table, options.noise, threads, workspace.means);
        PrepareCommit(store, table, workspace, records.results);
        ParallelFor(blockCount, threads, [&](int b) {
            const PassBlock& block = blockAt(b);
            AccumulateBlock(TraceOf(store, block), block, b, table.residuals(block), table.values(block),
                            table.derivatives(block, block.firstPoint), workspace.means, sumsOf(b));
            if (CommitsBlock(workspace, block, b))
                CommitBlock(block, table.residuals(block), table.values(block), records.results);
        });
    } else {
        // Without TI noise every trace is finished on its own: evaluated into the
        // derivative buffer of its thread, its RI means formed, its sums accumulated.
        ClearNoiseMeans(table, workspace.means);
        const int workers = ParallelWorkers(blockCount, threads);
        std::size_t longest = 0;
        for (const PassBlock& block : table.blocks())
            longest = std::max(longest, static_cast<std::size_t>(block.pointCount()));
        workspace.traceDerivatives.resize(static_cast<std::size_t>(workers));
        for (PassBuffer& buffer : workspace.traceDerivatives)
            buffer.Resize(longest * static_cast<std::size_t>(n));
        ParallelForWorkers(blockCount, threads, [&](int b, int worker) {
            const PassBlock& block = blockAt(b);
            const Trace& trace = TraceOf(store, block);
            double* derivatives = workspace.traceDerivatives[static_cast<std::size_t>(worker)].data();
            EvaluateBlock(context, p, options.model, request.estimated, trace, block, n,
                          table.residuals(block), table.values(block), derivatives, sumsOf(b));
            if (options.noise.radiallyIndependent)
                BlockRadialMeans(block, b, table.residuals(block), derivatives, workspace.means);
            AccumulateBlock(trace, block, b, table.residuals(block), table.values(block), derivatives,
                            workspace.means, sumsOf(b));
        });
        if (!allFinite()) return NotEvaluable(store, records.results, notFinite);
        PrepareCommit(store, table, workspace, records.results);
        const auto commit = [&](int b) {
            const PassBlock& block = blockAt(b);
            if (CommitsBlock(workspace, block, b))
                CommitBlock(block, table.residuals(block), table.values(block), records.results);
        };
        // Copies only: those of a small pass take less time on this thread than waking
        // the pool and waiting for all its threads.
        if (PassPointCount(table) <= kSerialCommitPoints)
            for (int b = 1; b <= blockCount; ++b) commit(b);
        else
            ParallelFor(blockCount, threads, commit);
    }

    // The per-trace sums in the order of the pass.
    Real ssr = 0, ssRef = 0;
    ValidityResult validity;
    for (int b = 1; b <= blockCount; ++b) {
        const BlockSums& sums = sumsOf(b);
        ssr += sums.ssr;
        ssRef += sums.ssRef;
        TraceState state;
        state.validityFound = sums.validityFound;
        state.validityValue = sums.validityValue;
        validity.Fold(state, blockAt(b).trace);
    }
    for (int b = 1; b <= blockCount; ++b) {
        const BlockSums& sums = sumsOf(b);
        std::size_t at = 0;
        for (int k = 1; k <= n; ++k) {
            equations.gradient[static_cast<std::size_t>(k)] += sums.gradient[static_cast<std::size_t>(k - 1)];
            for (int l = k; l <= n; ++l) equations.matrix(k, l) += sums.matrix[at++];
        }
    }

    CommitNoise(workspace, options.noise, records);
    TracePassResults& results = records.results;
    results.ssr = static_cast<double>(ssr);
    results.ssRef = static_cast<double>(ssRef);
    results.pointCount = static_cast<long>(table.pointTotal());
    results.validityMaximum = validity.maximum;
    results.validityTrace = validity.traceNumber;
    results.problem.clear();
    results.passModel = p.kind;
    results.passParameters.assign(static_cast<std::size_t>(kMaxParameters), 0.0);
    for (int i = 1; i <= kMaxParameters; ++i)
        results.passParameters[static_cast<std::size_t>(i)] = p.values[i];
    results.passNoise = options.noise;
    ++results.passes;
    Observe(options, request, records, table);

    EvaluationResult result;
    result.ssr = results.ssr;
    result.ssRef = results.ssRef;
    result.pointCount = results.pointCount;
    result.noiseValueCount = EliminatedNoiseValueCount(table, options.noise);
    return result;
}

}  // namespace vesk
