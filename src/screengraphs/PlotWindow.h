#pragma once
// The graphics window as the screen graphs use it: opened on first use, shown again and
// cleared for every graph, with the layout of the window's size and the two axes of the
// graph shown. It maps world values (radius or s, signal) to pixels and back; the replay
// driver uses WorldToPixel to point at a world position of the graph shown.
#include <QPointF>
#include <optional>
#include <string>

#include "screengraphs/AxisState.h"
#include "screengraphs/PlotLayout.h"

namespace vesk {

class Console;
class Graph;
struct FitSettings;

class PlotWindow {
  public:
    PlotWindow(Graph& graph, Console& console) : graph_(graph), console_(console) {}
    PlotWindow(const PlotWindow&) = delete;
    PlotWindow& operator=(const PlotWindow&) = delete;

    // On first use opens the graphics window (driver "vesa16" in mode 1, or driver 4 in
    // mode 4 when that fails); otherwise shows it again. Then as ReopenPlotWindow.
    void OpenPlotWindow(TopReserve reserve = TopReserve::None);
    // Shows the window again in its mode and clears it, computes the layout with the
    // top reserve, sets the mouse range to the window, the text style (2, 0, 4) and the
    // normal character size. Opens the window when it is not open.
    void ReopenPlotWindow(TopReserve reserve = TopReserve::None);
    // Hides the graphics window (the console is seen again); the next graph shows it.
    void HidePlotWindow();

    // The normal or the large (axis label) character size.
    void SetLabelSize(bool large);

    // The axes of the graph about to be drawn (start and signed range; minimum and
    // maximum). The view recomputes them from the same values.
    void ComputeXAxis(double x0, double dx);
    void ComputeYAxis(double ymin, double ymax);
    // The same again from the values last given (no change without a new layout).
    void RecomputeXAxis() { ComputeXAxis(xStart_, xRange_); }
    void RecomputeYAxis() { ComputeYAxis(yMin_, yMax_); }

    // The titles of the two axes of the graph shown, with their units ("radius [cm]");
    // cleared when the window is reopened, so every graph sets its own.
    void SetAxisTitles(std::string x, std::string y);
    const std::string& xTitle() const { return xTitle_; }
    const std::string& yTitle() const { return yTitle_; }
    // The run settings whose scan kind gives the signal's unit; without them "OD".
    void UseSettings(const FitSettings* settings) { settings_ = settings; }
    // "OD" for absorbance runs, "fringes" for interference runs.
    std::string SignalUnit() const;

    const PlotLayout& layout() const { return layout_; }
    const AxisState& xAxis() const { return xAxis_; }
    const AxisState& yAxis() const { return yAxis_; }
    bool hasAxes() const { return hasXAxis_ && hasYAxis_; }

    // px(x) = L + T((x - x0) / dx x W).
    int MapX(double x) const;
    // py(y) = maxY - T(y / ky + oy); rows above the window are taken as row 0.
    int MapY(double y) const;
    // The row of y before MapY truncates it, held between row 0 (above the window) and the
    // row below the frame's bottom line: how far apart two values are drawn.
    double ExactRow(double y) const;
    // The world values under a pixel: x0 + (px - L) dx / W and (maxY - py - oy) ky.
    double XValueAt(int px) const;
    double YValueAt(int py) const;

    // The pixel of a world point of the graph shown; nothing while no graph is shown
    // (window closed or hidden, or no axes computed since it was last opened).
    std::optional<QPointF> WorldToPixel(double x, double y) const;

    Graph& graph() { return graph_; }
    Console& console() { return console_; }

  private:
    Graph& graph_;
    Console& console_;
    PlotLayout layout_;
    AxisState xAxis_, yAxis_;
    bool hasXAxis_ = false, hasYAxis_ = false;
    double xStart_ = 0, xRange_ = 1, yMin_ = 0, yMax_ = 1;
    std::string xTitle_, yTitle_;
    const FitSettings* settings_ = nullptr;
};

}  // namespace vesk
