#include "screengraphs/ShownTraces.h"

#include <algorithm>

#include "models/ModelCurve.h"
#include "models/ModelEvaluation.h"
#include "models/ModelInputCheck.h"
#include "models/PrepareTrace.h"
#include "screengraphs/TraceColours.h"

namespace vesk {

namespace {

TraceContext TraceContextOf(const Trace& trace, int traceNumber) {
    TraceContext t;
    t.omega2Rel = trace.omega2Rel;
    t.scanStartTime = trace.scanStartTime;
    t.firstRadius = trace.radius.empty() ? 0.0 : trace.radius[1];
    t.traceNumber = traceNumber;
    return t;
}

std::vector<double> ToDoubles(const std::vector<Real>& values) {
    return std::vector<double>(values.begin(), values.end());
}

void AddCurves(const FitGraphData& data, const Trace& store, const ShownTraceNeeds& needs,
               ShownTrace& shown) {
    ModelContext context = data.context;
    context.partialTraces = false;
    const ParameterVector& p = data.parameters;
    const TraceContext tc = TraceContextOf(store, shown.trace);
    if (!ModelInputProblem(context, p, tc).empty()) return;
    const int first = shown.firstPoint;
    const bool sector = HasBottomAndSlope(p.kind);

    if (needs.curve) {
        shown.curve = ToDoubles(PlotCurve(context, p, tc, shown.radius));
        for (std::size_t i = 0; i < shown.curve.size(); ++i) {
            double extra = store.baseline;
            if (sector) extra += (shown.radius[i] - context.slopeReference) * p.values[kSlopeSlot];
            if (data.noise.timeIndependent && data.timeIndependentNoise)
                extra += (*data.timeIndependentNoise)[first + static_cast<int>(i)];
            shown.curve[i] += extra;
        }
    }
    if (needs.partial && sector) {
        TraceState state;
        PrepareTrace(context, p, tc, state);
        for (double r : shown.radius) {
            const ModelResult result = EvaluatePlotValue(context, p, tc, state, r);
            shown.meniscusPart.push_back(static_cast<double>(result.meniscusPart));
            shown.bottomPart.push_back(static_cast<double>(result.bottomPart));
        }
    }
    if (needs.gradient) shown.gradient = ToDoubles(GradientCurve(context, p, tc, shown.radius));
}

void AddResiduals(const FitGraphData& data, ShownTrace& shown) {
    const TracePassResults& fit = *data.fit;
    if (static_cast<std::size_t>(shown.trace) > fit.fittedCurve.size()) return;
    const OneBased<double>& fitted = fit.fittedCurve[static_cast<std::size_t>(shown.trace)];
    if (fitted.size() < shown.firstPoint + shown.radius.size() - 1) return;
    for (std::size_t i = 0; i < shown.radius.size(); ++i)
        shown.residual.push_back(shown.signal[i] - fitted[shown.firstPoint + i]);
}

}  // namespace

std::vector<ShownTrace> CollectShownTraces(const FitGraphData& data, const std::vector<int>& positions,
                                           const ShownTraceNeeds& needs) {
    std::vector<ShownTrace> shown;
    const bool fitted = data.HasFit();
    for (int position : positions) {
        ShownTrace s;
        s.rank = static_cast<int>(shown.size()) + 1;
        s.position = position;
        s.trace = data.store.order[static_cast<std::size_t>(position)];
        s.colour = DisplayedTraceColour(s.rank);
        const Trace& trace = data.store.traces[static_cast<std::size_t>(s.trace)];
        const std::size_t last =
            std::min<std::size_t>({trace.pointCount, trace.radius.size(), trace.signal.size()});
        s.firstPoint = std::max<int>(trace.firstPoint, 1);
        for (std::size_t j = static_cast<std::size_t>(s.firstPoint); j <= last; ++j) {
            s.radius.push_back(trace.radius[j]);
            s.signal.push_back(trace.signal[j]);
        }
        if (fitted && !s.radius.empty()) {
            AddCurves(data, trace, needs, s);
            if (needs.residual) AddResiduals(data, s);
        }
        shown.push_back(std::move(s));
    }
    return shown;
}

}  // namespace vesk
