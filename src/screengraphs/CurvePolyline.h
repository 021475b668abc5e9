#pragma once
// A model curve drawn from point to point in the current colour. A point whose pixel lies
// outside the plot (left or right of the frame, or below the frame's bottom line, where
// the abscissa labels are) is not connected; a point above the window is drawn on row 0;
// among the last twelve points of a curve a point below the frame's bottom line is drawn
// on that line.
#include <QPoint>
#include <cstddef>
#include <functional>
#include <span>
#include <vector>

namespace vesk {

// The number of last points of a curve whose rows below the frame are held on its
// bottom line.
constexpr std::size_t kCurvePointsHeldAtBottom = 12;

class ColumnOccupancy;
class Graph;
class PlotWindow;

// The pixels of a curve's polyline, run by run, as DrawCurvePolyline draws them: the
// lines of a run join its pixels in order (no two consecutive ones equal, at least two
// in a run); runs end at points that are not drawn.
struct CurveRuns {
    std::vector<QPoint> pixels;
    std::vector<std::size_t> ends;  // one past the last pixel of each run
    int segments = 0;
};

// The runs of the curve through (x[i], y[i]), with the arguments of DrawCurvePolyline.
// It reads the window only, so that the runs of several curves can be found side by side.
CurveRuns CurvePolylineRuns(const PlotWindow& window, std::span<const double> x, std::span<const double> y,
                            ColumnOccupancy* occupancy = nullptr, std::span<const int> columns = {},
                            std::span<const int> rows = {});
// Draws the runs in the current colour.
void DrawCurveRuns(Graph& g, const CurveRuns& runs);

// Draws the curve through (x[i], y[i]) in world values; returns the number of segments
// drawn. Fewer than two points draw nothing. The covered pixels are added to
// `occupancy` when given. `columns`, when not empty, holds the pixel column of every x
// (window.MapX(x[i])), so that it is not mapped again; `rows` likewise the row of every y
// (window.MapY(y[i])).
int DrawCurvePolyline(PlotWindow& window, std::span<const double> x, std::span<const double> y,
                      ColumnOccupancy* occupancy = nullptr, std::span<const int> columns = {},
                      std::span<const int> rows = {});

// The points of a curve the polyline needs when the curve is evaluated only where it is
// drawn, for points in ascending order of radius whose columns (PlotWindow::MapX) are
// `columns`: on the columns left..maxX the first point of every column and the last one
// before a point off them; off them (or at a radius that is not finite) only a point that
// follows one on them, which ends the run drawn; and the last kCurvePointsHeldAtBottom
// points. Indices into x, ascending. For a curve monotone within each column the
// polyline through these points covers pixels each within one pixel of one covered by
// the polyline through every point (the points a column drops lie on the vertical run
// between its first point and the next column's), once the run ends below the frame are
// added (CurveRunEndPoints).
// With `stride` above 1 only every stride-th column (counted from `left`) takes its
// first point; RefineCurveSamples then adds points where the curve needs them.
std::vector<int> CurveSamplePoints(std::span<const double> x, std::span<const int> columns, int left,
                                   int maxX, int stride = 1);

// The values of a curve at points (indices into x, ascending), one per point.
using CurveEvaluator = std::function<std::vector<double>(std::span<const int> points)>;

// Refines a curve evaluated at `samples` (ascending, with `values`): between two
// consecutive samples more than one column apart the first points of the columns a
// quarter and three quarters of the way are evaluated; where the row of either
// (PlotWindow::ExactRow) lies more than half a pixel off the straight line between the
// two, the three parts are refined in turn (parts with an end off the plot's columns are
// left alone). The points evaluated join samples and values (kept ascending).
void RefineCurveSamples(const PlotWindow& window, std::span<const double> x, std::span<const int> columns,
                        std::vector<int>& samples, std::vector<double>& values,
                        const CurveEvaluator& evaluate);

// After the curve was evaluated at `samples` (CurveSamplePoints of the points at x with
// these columns), with `values` and their `rows` (PlotWindow::MapY) one per sample: the
// points between two consecutive samples of which the polyline draws one and not the
// other (its value not finite or below the frame), where a run ends. The polyline needs
// their values too, so that its runs end where those through every point end. Ascending.
std::vector<int> CurveRunEndPoints(const PlotWindow& window, std::span<const double> x,
                                   std::span<const int> columns, std::span<const int> samples,
                                   std::span<const double> values, std::span<const int> rows);

}  // namespace vesk
