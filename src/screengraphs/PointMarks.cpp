#include "screengraphs/PointMarks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "graph/Graph.h"
#include "screengraphs/PlotWindow.h"

namespace vesk {

bool PointMarks::Mark(double x, double y) {
    if (!std::isfinite(x)) return false;
    return MarkInColumn(window_.MapX(x), y);
}

bool PointMarks::MarkInColumn(int px, double y) {
    if (!std::isfinite(y)) return false;
    return MarkAtPixel(px, std::clamp(window_.MapY(y), 0, window_.layout().maxY));
}

bool PointMarks::MarkAtPixel(int px, int py) {
    if (!PlaceAtPixel(px, py)) return false;
    const auto r = static_cast<std::uint16_t>(radius_);
    window_.graph().FillEllipse(px, py, r, r);
    return true;
}

bool PointMarks::PlaceAtPixel(int px, int py) {
    const PlotLayout& p = window_.layout();
    if (px < p.left || px > p.maxX) return false;
    if (std::abs(px - lastX_) <= spacing_ && std::abs(py - lastY_) <= spacing_) return false;
    lastX_ = px;
    lastY_ = py;
    ++drawn_;
    return true;
}

}  // namespace vesk
