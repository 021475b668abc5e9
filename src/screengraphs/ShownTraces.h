#pragma once
// The traces a fit graph shows, with everything drawn of them at their used points: the
// data, the fitted curve, the partial curves of models N and R, the radial gradient and
// the residuals. Curves come from the model's own plot and gradient evaluators at the
// fitted parameters.
#include <span>
#include <vector>

#include "screengraphs/FitGraphData.h"

namespace vesk {

struct ShownTrace {
    int rank = 0;        // k = 1, 2, ... among the shown traces
    int position = 0;    // in the working order
    int trace = 0;       // number in the store
    int colour = 15;     // DisplayedTraceColour(rank)
    int firstPoint = 1;  // point index of radius[0]
    // Used points firstPoint..pointCount; after a fit the signal is noise-corrected: the
    // data less the noise the fit eliminated there (`noise`, 0 where none was).
    std::vector<double> radius, signal, noise;
    // The pixel column of every radius on the graph's abscissa (PlotWindow::MapX), once
    // the graph has set it; empty until then.
    std::vector<int> column;
    // Model value over the noise-corrected data: the plot value, for N and R with the
    // slope term (the curve the fit matched to the data, less the noise it eliminated).
    // Empty when not asked for or when the model cannot be evaluated for this trace.
    // One value per point, or, when `curvePoints` is not empty, per point listed there.
    std::vector<double> curve;
    // The points (indices into radius, ascending) at which a curve evaluated only where
    // it is drawn was evaluated (CurveSamplePoints); empty when it has every point.
    std::vector<int> curvePoints;
    // N and R: the meniscus-side and bottom-side partial solutions (without base line and
    // slope), which add up to the plot value minus the base line.
    std::vector<double> meniscusPart, bottomPart;
    std::vector<double> gradient;  // dc/dr of the model
    // Data minus the fitted curve of the fit's last pass (the same as the corrected data
    // minus `curve`); empty when that pass has no value for every used point.
    std::vector<double> residual;
};

struct ShownTraceNeeds {
    bool curve = false, partial = false, gradient = false, residual = false;
    // When lastColumn >= firstColumn and the traces' columns are known: a fitted curve
    // that is evaluated again (not the last pass's) is evaluated only at the points the
    // polyline on the plot's columns firstColumn..lastColumn needs (CurveSamplePoints).
    int firstColumn = 0, lastColumn = -1;
    // Only every columnStride-th column then takes a point (RefineCurveSamples adds
    // points where the curve needs them once the ordinate is known).
    int columnStride = 1;
    // The threads the traces are taken on (PassThreadCount); the values do not depend on it.
    int threads = 0;
};

// The shown traces at the working positions `positions` with their points (radius,
// signal, noise), then their curves and residuals added as `needs` asks.
std::vector<ShownTrace> CollectShownTraces(const FitGraphData& data, const std::vector<int>& positions,
                                           const ShownTraceNeeds& needs);

// The two steps apart, so that the columns of the points can be set in between.
std::vector<ShownTrace> CollectShownPoints(const FitGraphData& data, const std::vector<int>& positions,
                                           int threads = 0);
void AddShownCurves(const FitGraphData& data, const ShownTraceNeeds& needs, std::vector<ShownTrace>& shown);

// Evaluates the fitted curve of a trace whose curve has `curvePoints` at the further
// points `points` (indices into radius, ascending, none of them in curvePoints yet) and
// takes them into curve and curvePoints, which stay in ascending order.
void AddCurvePoints(const FitGraphData& data, ShownTrace& shown, std::span<const int> points);
// The fitted curve's values (evaluated again) at points of a shown trace, one per point.
std::vector<double> CurveValuesAt(const FitGraphData& data, const ShownTrace& shown,
                                  std::span<const int> points);

}  // namespace vesk
