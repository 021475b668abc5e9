#include "screengraphs/AxisTicks.h"

#include <cmath>

#include "screengraphs/DesignRounding.h"

namespace vesk {

namespace {

constexpr double kLabelValueLimit = 100000;
constexpr int kLowestNegativeLabel = 61;

// A multiple of stride, not below `from`, at or below the first j >= v (the callers
// step forward from it to the exact first tick; starting a stride lower absorbs the
// rounding of v).
long long StartNear(double v, long long stride, long long from) {
    if (!(v > static_cast<double>(from))) return from;
    if (v > 1e15) v = 1e15;
    const long long m = static_cast<long long>(std::floor(v / static_cast<double>(stride))) - 1;
    return std::max(from, m * stride);
}

}  // namespace

std::vector<AxisTick> XTicks(const AxisState& axis, const PlotLayout& layout) {
    std::vector<AxisTick> ticks;
    if (!(axis.pixelsPerStep > 0)) return ticks;
    for (long long j = 0;; ++j) {
        const double x = layout.left + axis.TickDistance(j);
        if (TruncPixel(x) > layout.maxX) break;
        ticks.push_back({j, x, axis.TickValue(j)});
    }
    return ticks;
}

std::vector<AxisTick> XLabelTicks(const AxisState& axis, const PlotLayout& layout) {
    std::vector<AxisTick> ticks;
    if (!(axis.pixelsPerStep > 0)) return ticks;
    const double margin = layout.maxX / 200.0 + 19;
    for (long long j = 0;; j += axis.labelStride) {
        const double x = layout.left + axis.TickDistance(j);
        if (!(x - margin < layout.maxX)) break;
        ticks.push_back({j, x, axis.TickValue(j)});
    }
    return ticks;
}

std::vector<AxisTick> YTicks(const AxisState& axis, const PlotLayout& layout) {
    std::vector<AxisTick> ticks;
    const double pps = axis.pixelsPerStep;
    if (!(pps > 0)) return ticks;
    const int b = layout.bottom;
    // Upwards: from the first tick that reaches the bottom line (distance >= 0).
    long long j = StartNear(-axis.firstTickOffset / pps, 1, 0);
    while (TruncPixel(b + axis.TickDistance(j)) < b) ++j;
    for (;; ++j) {
        const int position = TruncPixel(b + axis.TickDistance(j));
        if (layout.maxY - position < 0) break;
        ticks.push_back({j, static_cast<double>(position), static_cast<double>(j) * axis.step});
    }
    // Downwards from zero when the ordinate starts below it; ticks above the window are
    // skipped without being looked at one by one.
    if (axis.start < 0) {
        long long k = 1;
        const double above = (b + axis.firstTickOffset - layout.maxY) / pps;
        if (above > 1) k = static_cast<long long>(std::min(above, 1e15));
        for (;; ++k) {
            const int position = TruncPixel(b + axis.TickDistance(-k));
            if (position < b) break;
            if (layout.maxY - position < 0) continue;
            ticks.push_back({-k, static_cast<double>(position), -static_cast<double>(k) * axis.step});
        }
    }
    return ticks;
}

std::vector<AxisTick> YLabelTicksUp(const AxisState& axis, const PlotLayout& layout) {
    std::vector<AxisTick> ticks;
    const double pps = axis.pixelsPerStep;
    if (!(pps > 0)) return ticks;
    const long long stride = axis.labelStride;
    const int band = layout.labelBand;
    long long j = StartNear((layout.lowestYLabel - band - axis.firstTickOffset) / pps, stride, 0);
    while (TruncPixel(axis.TickDistance(j) + band) < layout.lowestYLabel) j += stride;
    for (;; j += stride) {
        const int position = TruncPixel(axis.TickDistance(j) + band);
        const double value = static_cast<double>(j) * axis.step;
        if (layout.maxY - position < 0 || value >= kLabelValueLimit) break;
        ticks.push_back({j, static_cast<double>(position), value});
    }
    return ticks;
}

std::vector<AxisTick> YLabelTicksDown(const AxisState& axis, const PlotLayout& layout) {
    std::vector<AxisTick> ticks;
    const double pps = axis.pixelsPerStep;
    if (!(pps > 0) || axis.start >= 0) return ticks;
    const long long stride = axis.labelStride;
    const int band = layout.labelBand;
    long long k = stride;
    const double above = (axis.firstTickOffset + band - layout.maxY) / pps;
    if (above > static_cast<double>(stride)) {
        k = static_cast<long long>(std::min(above, 1e15)) / stride * stride;
        if (k < stride) k = stride;
    }
    for (;; k += stride) {
        const int position = TruncPixel(axis.TickDistance(-k) + band);
        if (position <= kLowestNegativeLabel) break;
        if (layout.maxY - position < 0) continue;
        ticks.push_back({-k, static_cast<double>(position), -static_cast<double>(k) * axis.step});
    }
    return ticks;
}

}  // namespace vesk
