#include "screengraphs/ShownTraces.h"

#include <algorithm>

#include "fitpass/EliminatedNoise.h"
#include "fitpass/TraceContextOf.h"
#include "models/ModelCurve.h"
#include "models/ModelEvaluation.h"
#include "models/ModelInputCheck.h"
#include "models/ModelRules.h"
#include "models/PrepareTrace.h"
#include "parallel/ParallelFor.h"
#include "screengraphs/CurvePolyline.h"
#include "screengraphs/TraceColours.h"

namespace vesk {

namespace {

std::vector<double> ToDoubles(const std::vector<Real>& values) {
    return std::vector<double>(values.begin(), values.end());
}

// The fitted curve of the fit's last pass over the shown points, when that pass ran at
// these parameters with this noise choice, wrote this trace's points and its values are
// the plot variant's (with the slope term): the graph then draws the curve the fit
// computed, less the noise it eliminated, instead of evaluating the model again. Empty
// otherwise.
std::vector<double> CurveOfLastPass(const FitGraphData& data, const TraceContext& tc,
                                    const ShownTrace& shown) {
    const TracePassResults& fit = *data.fit;
    const ParameterVector& p = data.parameters;
    if (fit.passModel != p.kind || fit.passParameters.size() != static_cast<std::size_t>(kMaxParameters))
        return {};
    for (int i = 1; i <= kMaxParameters; ++i)
        if (fit.passParameters[static_cast<std::size_t>(i)] != p.values[i]) return {};
    if (fit.passNoise.timeIndependent != data.noise.timeIndependent ||
        fit.passNoise.radiallyIndependent != data.noise.radiallyIndependent)
        return {};
    // The pass added its own RI and TI values, which it wrote into the records taken off.
    if (data.noise.timeIndependent && !data.timeIndependentNoise) return {};
    const std::size_t trace = static_cast<std::size_t>(shown.trace);
    if (trace > fit.curveSpan.size() || trace > fit.fittedCurve.size()) return {};
    const TracePassResults::CurveSpan& span = fit.curveSpan[trace];
    const int last = shown.firstPoint + static_cast<int>(shown.radius.size()) - 1;
    if (span.pass != fit.passes || shown.firstPoint < span.firstPoint || last > span.lastPoint) return {};
    const OneBased<double>& fitted = fit.fittedCurve[trace];
    if (fitted.size() < static_cast<std::size_t>(last)) return {};
    if (!FitValueIsPlotValue(p, tc)) return {};
    std::vector<double> curve(shown.radius.size());
    const std::size_t first = static_cast<std::size_t>(shown.firstPoint);
    for (std::size_t i = 0; i < curve.size(); ++i) curve[i] = fitted[first + i] - shown.noise[i];
    return curve;
}

// Model L has no closed form to evaluate at a radius: its curve is the one the last pass
// fitted at the trace's points less the noise eliminated, and its gradient the central
// differences (one-sided at the ends) of that curve less the base line and slope.
void AddFittedCurves(const FitGraphData& data, const ShownTraceNeeds& needs, ShownTrace& shown) {
    if (!data.HasFit()) return;
    const TracePassResults& fit = *data.fit;
    if (shown.trace > fit.fittedCurve.count()) return;
    const OneBased<double>& fitted = fit.fittedCurve[shown.trace];
    const std::size_t n = shown.radius.size();
    if (n == 0 || fitted.size() < shown.firstPoint + n - 1) return;
    const ParameterVector& p = data.parameters;
    std::vector<double> components(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double value = fitted[shown.firstPoint + i] - shown.noise[i];
        if (needs.curve) shown.curve.push_back(value);
        components[i] = value - p.values[kBaseLineSlot] -
                        (shown.radius[i] - data.context.slopeReference) * p.values[kSlopeSlot];
    }
    if (!needs.gradient || n < 2) return;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t a = i == 0 ? 0 : i - 1, b = i + 1 == n ? i : i + 1;
        shown.gradient.push_back((components[b] - components[a]) / (shown.radius[b] - shown.radius[a]));
    }
}

// The radii of the shown points numbered `points` (indices into shown.radius).
std::vector<double> RadiiAt(const ShownTrace& shown, std::span<const int> points) {
    std::vector<double> radii;
    radii.reserve(points.size());
    for (int i : points) radii.push_back(shown.radius[static_cast<std::size_t>(i)]);
    return radii;
}

// The plot value at the radii, for N and R with the slope term.
std::vector<double> PlotCurveAt(const ModelContext& context, const ParameterVector& p, const TraceContext& tc,
                                const std::vector<double>& radii) {
    std::vector<double> curve = ToDoubles(PlotCurve(context, p, tc, radii));
    if (HasBottomAndSlope(p.kind))
        for (std::size_t i = 0; i < curve.size(); ++i)
            curve[i] += (radii[i] - context.slopeReference) * p.values[kSlopeSlot];
    return curve;
}

void AddCurves(const FitGraphData& data, const Trace& store, const ShownTraceNeeds& needs,
               ShownTrace& shown) {
    if (!HasClosedForm(data.parameters.kind)) {
        AddFittedCurves(data, needs, shown);
        return;
    }
    ModelContext context = data.context;
    context.partialTraces = false;
    const ParameterVector& p = data.parameters;
    const TraceContext tc = TraceContextOf(store, shown.trace);
    if (!ModelInputProblem(context, p, tc).empty()) return;
    const bool sector = HasBottomAndSlope(p.kind);

    if (needs.curve) shown.curve = CurveOfLastPass(data, tc, shown);
    if (needs.curve && shown.curve.empty()) {
        // Evaluated again: where the graph knows its columns, only at the points its
        // polyline needs.
        if (needs.lastColumn >= needs.firstColumn && shown.column.size() == shown.radius.size()) {
            shown.curvePoints = CurveSamplePoints(shown.radius, shown.column, needs.firstColumn,
                                                  needs.lastColumn, needs.columnStride);
            shown.curve = PlotCurveAt(context, p, tc, RadiiAt(shown, shown.curvePoints));
        } else {
            shown.curve = PlotCurveAt(context, p, tc, shown.radius);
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

void AddResiduals(const FitGraphData& data, const Trace& store, ShownTrace& shown) {
    const TracePassResults& fit = *data.fit;
    if (shown.trace > fit.fittedCurve.count()) return;
    const OneBased<double>& fitted = fit.fittedCurve[shown.trace];
    if (fitted.size() < shown.firstPoint + shown.radius.size() - 1) return;
    for (std::size_t i = 0; i < shown.radius.size(); ++i)
        shown.residual.push_back(store.signal[shown.firstPoint + i] - fitted[shown.firstPoint + i]);
}

}  // namespace

std::vector<ShownTrace> CollectShownPoints(const FitGraphData& data, const std::vector<int>& positions,
                                           int threads) {
    std::vector<ShownTrace> shown(positions.size());
    for (std::size_t k = 0; k < positions.size(); ++k) {
        ShownTrace& s = shown[k];
        s.rank = static_cast<int>(k) + 1;
        s.position = positions[k];
        s.trace = data.store.order[s.position];
        s.colour = DisplayedTraceColour(s.rank);
    }
    // The traces are independent of each other: their points are taken side by side,
    // each into its own entry.
    const bool fitted = data.HasFit();
    ParallelFor(static_cast<int>(shown.size()), PassThreadCount(threads), [&](int k) {
        ShownTrace& s = shown[static_cast<std::size_t>(k - 1)];
        const Trace& trace = data.store.traces[s.trace];
        const std::size_t last =
            std::min<Index>({trace.pointCount, trace.radius.count(), trace.signal.count()});
        s.firstPoint = std::max<int>(trace.firstPoint, 1);
        const std::size_t first = static_cast<std::size_t>(s.firstPoint);
        const std::size_t n = last >= first ? last - first + 1 : 0;
        s.radius.resize(n);
        s.signal.resize(n);
        s.noise.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t j = first + i;
            // After a fit the points are shown less the noise it eliminated (the noise
            // panels show that noise); before one nothing was eliminated.
            const double noise =
                fitted ? EliminatedNoiseAt(trace, data.noise, data.timeIndependentNoise, static_cast<int>(j))
                       : 0.0;
            s.radius[i] = trace.radius[j];
            s.signal[i] = trace.signal[j] - noise;
            s.noise[i] = noise;
        }
    });
    return shown;
}

void AddShownCurves(const FitGraphData& data, const ShownTraceNeeds& needs, std::vector<ShownTrace>& shown) {
    if (!data.HasFit()) return;
    // Each trace's curves are evaluated by one thread into its own entry.
    ParallelFor(static_cast<int>(shown.size()), PassThreadCount(needs.threads), [&](int k) {
        ShownTrace& s = shown[static_cast<std::size_t>(k - 1)];
        if (s.radius.empty()) return;
        const Trace& trace = data.store.traces[s.trace];
        AddCurves(data, trace, needs, s);
        if (needs.residual) AddResiduals(data, trace, s);
    });
}

std::vector<double> CurveValuesAt(const FitGraphData& data, const ShownTrace& shown,
                                  std::span<const int> points) {
    ModelContext context = data.context;
    context.partialTraces = false;
    const TraceContext tc = TraceContextOf(data.store.traces[shown.trace], shown.trace);
    return PlotCurveAt(context, data.parameters, tc, RadiiAt(shown, points));
}

void AddCurvePoints(const FitGraphData& data, ShownTrace& shown, std::span<const int> points) {
    if (points.empty() || shown.curvePoints.empty()) return;
    const std::vector<double> values = CurveValuesAt(data, shown, points);
    std::vector<int> merged;
    std::vector<double> curve;
    merged.reserve(shown.curvePoints.size() + points.size());
    curve.reserve(merged.capacity());
    std::size_t a = 0, b = 0;
    while (a < shown.curvePoints.size() || b < points.size()) {
        if (b == points.size() || (a < shown.curvePoints.size() && shown.curvePoints[a] < points[b])) {
            merged.push_back(shown.curvePoints[a]);
            curve.push_back(shown.curve[a++]);
        } else {
            merged.push_back(points[b]);
            curve.push_back(values[b++]);
        }
    }
    shown.curvePoints = std::move(merged);
    shown.curve = std::move(curve);
}

std::vector<ShownTrace> CollectShownTraces(const FitGraphData& data, const std::vector<int>& positions,
                                           const ShownTraceNeeds& needs) {
    std::vector<ShownTrace> shown = CollectShownPoints(data, positions, needs.threads);
    AddShownCurves(data, needs, shown);
    return shown;
}

}  // namespace vesk
