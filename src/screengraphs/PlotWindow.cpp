#include "screengraphs/PlotWindow.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "common/FitSettings.h"
#include "common/SignalUnit.h"
#include "console/Console.h"
#include "graph/Graph.h"
#include "screengraphs/DesignRounding.h"

namespace vesk {

void PlotWindow::OpenPlotWindow(TopReserve reserve) {
    if (!graph_.HasWindow()) {
        int driver = graph_.InstallUserDriver("vesa16");
        int mode = 1;
        graph_.InitGraph(driver, mode, "");
        if (graph_.GraphResult() != 0) {
            driver = 4;
            mode = 4;
            graph_.InitGraph(driver, mode, "");
        }
    }
    ReopenPlotWindow(reserve);
}

void PlotWindow::ReopenPlotWindow(TopReserve reserve) {
    if (!graph_.HasWindow()) {
        OpenPlotWindow(reserve);
        return;
    }
    graph_.SetGraphMode(graph_.GetGraphMode());
    graph_.ClearDevice();
    layout_ = ComputePlotLayout(graph_.GetMaxX(), graph_.GetMaxY(), reserve);
    hasXAxis_ = hasYAxis_ = false;
    xTitle_.clear();
    yTitle_.clear();
    console_.SetMouseRange(layout_.maxX, layout_.maxY);
    graph_.SetTextStyle(2, 0, 4);
    SetLabelSize(false);
    layout_.textLineHeight = RoundPixel(graph_.TextHeight("g\xD6") * kLabelMagnification);
}

void PlotWindow::SetAxisTitles(std::string x, std::string y) {
    xTitle_ = std::move(x);
    yTitle_ = std::move(y);
}

std::string PlotWindow::SignalUnit() const { return settings_ ? vesk::SignalUnit(*settings_) : "OD"; }

void PlotWindow::HidePlotWindow() {
    if (graph_.HasWindow()) graph_.RestoreCrtMode();
}

void PlotWindow::SetLabelSize(bool large) {
    const auto u = [](int v) { return static_cast<std::uint16_t>(std::clamp(v, 1, 65535)); };
    if (large)
        graph_.SetUserCharSize(u(layout_.largeCharX), 10, u(layout_.largeCharY), 10);
    else
        graph_.SetUserCharSize(u(layout_.normalCharX), 10, u(layout_.normalCharY), 10);
}

void PlotWindow::ComputeXAxis(double x0, double dx) {
    xStart_ = x0;
    xRange_ = dx;
    xAxis_ = vesk::ComputeXAxis(x0, dx, layout_);
    hasXAxis_ = true;
}

void PlotWindow::ComputeYAxis(double ymin, double ymax) {
    yMin_ = ymin;
    yMax_ = ymax;
    yAxis_ = vesk::ComputeYAxis(ymin, ymax, layout_);
    hasYAxis_ = true;
}

int PlotWindow::MapX(double x) const {
    return layout_.left + TruncPixel((x - xAxis_.start) / xAxis_.range * layout_.width);
}

int PlotWindow::MapY(double y) const {
    const int py = layout_.maxY - TruncPixel(y / yAxis_.unitsPerPixel + yAxis_.originOffset);
    return std::max(py, 0);
}

double PlotWindow::ExactRow(double y) const {
    const double row = layout_.maxY - (y / yAxis_.unitsPerPixel + yAxis_.originOffset);
    return std::clamp(row, 0.0, static_cast<double>(layout_.height + 1));
}

double PlotWindow::XValueAt(int px) const {
    return xAxis_.start + (px - layout_.left) * xAxis_.range / layout_.width;
}

double PlotWindow::YValueAt(int py) const {
    return (layout_.maxY - py - yAxis_.originOffset) * yAxis_.unitsPerPixel;
}

std::optional<QPointF> PlotWindow::WorldToPixel(double x, double y) const {
    if (!graph_.HasWindow() || !graph_.WindowShown() || !hasAxes()) return std::nullopt;
    return QPointF(MapX(x), MapY(y));
}

}  // namespace vesk
