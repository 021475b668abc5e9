#include "screengraphs/AxisState.h"

#include <cmath>

#include "screengraphs/AxisLabelText.h"
#include "screengraphs/AxisTicks.h"

namespace vesk {

namespace {

// Ranges are kept within what the step search handles in a few dozen iterations.
constexpr double kMinRange = 1e-30;
constexpr double kMaxRange = 1e30;

bool UsableRange(double r) {
    return std::isfinite(r) && std::fabs(r) >= kMinRange && std::fabs(r) <= kMaxRange;
}

// The abscissa's first tick: index i0 and the pixel distance from L. f is the fractional
// part of x0 / step with the sign of x0.
void PlaceFirstXTick(AxisState& a, double width) {
    const double step = a.step;
    const double q = a.start / step;
    const double whole = std::trunc(q);
    const double f = q - whole;
    const double perUnit = width / a.range;  // pixels per data unit, signed
    auto index = [](double v) { return static_cast<long long>(v); };
    if (!a.reversed()) {
        if (a.start > 0) {
            // A start within a ten-thousandth of a step above a multiple puts the first
            // tick at the start; any other start puts it at the next multiple above.
            if (f * step <= step / 10000) {
                a.firstTickIndex = index(whole);
                a.firstTickOffset = 0;
            } else {
                a.firstTickIndex = index(whole) + 1;
                a.firstTickOffset = std::fabs(perUnit * (step - f * step));
            }
        } else {
            a.firstTickIndex = index(whole);
            a.firstTickOffset = f == 0 ? 0 : std::fabs(f * step * perUnit);
            if (std::fabs(f) > 0.998) {
                a.firstTickOffset = 0;
                a.firstTickIndex -= 1;
            }
        }
    } else {
        if (a.start > 0) {
            a.firstTickIndex = index(whole);
            a.firstTickOffset = f > 0 ? std::fabs(perUnit * f * step) : 0;
            if (f > 0.998) {
                a.firstTickOffset = 0;
                a.firstTickIndex += 1;
            }
        } else if (f == 0) {
            a.firstTickIndex = index(whole);
            a.firstTickOffset = 0;
        } else {
            // The next multiple below the start.
            a.firstTickIndex = index(whole) - 1;
            a.firstTickOffset = std::fabs((step + f * step) * perUnit);
        }
    }
}

std::vector<double> ValuesOf(const std::vector<AxisTick>& ticks) {
    std::vector<double> v;
    v.reserve(ticks.size());
    for (const AxisTick& t : ticks) v.push_back(t.value);
    return v;
}

}  // namespace

TickSteps ChooseTickStep(double range, bool truncateRange) {
    TickSteps t;
    const double r = std::fabs(range);
    if (!UsableRange(r)) return t;
    const double compared = truncateRange ? std::trunc(r) : r;
    double step = 1.0;
    while (compared > step) step *= 10;
    int n = 0;
    do {
        step /= 10;
        // A quotient a rounding error below a whole number (1.2 / 0.1) counts as that
        // number: the range holds that many steps.
        n = static_cast<int>(std::trunc(r / step * (1 + 1e-12)));
    } while (n < 5);
    t.step = step;
    t.count = n;
    t.stride = 1 + n / 10;
    return t;
}

double AxisState::TickValue(long long j) const {
    const long long i = reversed() ? firstTickIndex - j : firstTickIndex + j;
    return static_cast<double>(i) * step;
}

AxisState ComputeXAxis(double x0, double dx, const PlotLayout& layout) {
    AxisState a;
    a.start = std::isfinite(x0) ? x0 : 0.0;
    a.range = UsableRange(dx) ? dx : 1.0;
    const TickSteps t = ChooseTickStep(a.range, true);
    a.step = t.step;
    a.stepCount = t.count;
    a.labelStride = t.stride;
    a.pixelsPerStep = layout.width / std::fabs(a.range) * a.step;
    PlaceFirstXTick(a, layout.width);

    a.decimals = LabelDecimals(ValuesOf(XLabelTicks(a, layout)), kXLabelDecimalsTolerance);
    if (a.decimals == 0) a.decimals = 1;  // whole numbers are written "6.0"
    a.labelFactor = std::pow(10.0, a.decimals);
    return a;
}

AxisState ComputeYAxis(double ymin, double ymax, const PlotLayout& layout) {
    AxisState a;
    if (!std::isfinite(ymin)) ymin = 0.0;
    if (!(std::isfinite(ymax) && ymax - ymin >= kMinRange * std::fmax(1.0, std::fabs(ymin)) &&
          ymax - ymin <= kMaxRange)) {
        ymax = ymin + 0.5;
        ymin -= 0.5;
    }
    a.start = ymin;
    a.range = ymax - ymin;
    const TickSteps t = ChooseTickStep(a.range, false);
    a.step = t.step;
    a.stepCount = t.count;
    a.labelStride = t.stride;
    a.pixelsPerStep = layout.scaleHeight / a.range * a.step;
    a.unitsPerPixel = a.range / layout.scaleHeight;
    a.originOffset = layout.bottom - ymin / a.unitsPerPixel;
    a.firstTickIndex = 0;
    a.firstTickOffset = -ymin / a.unitsPerPixel;

    std::vector<double> values = ValuesOf(YLabelTicksUp(a, layout));
    if (values.empty()) {
        // A range wholly below zero: its labels are the negative ones; their magnitudes
        // decide the decimals.
        for (const AxisTick& tick : YLabelTicksDown(a, layout)) values.push_back(-tick.value);
    }
    a.decimals = LabelDecimals(values, kYLabelTolerance);
    a.labelFactor = std::pow(10.0, a.decimals);
    // Steps finer than the labels can show get more decimals.
    while (a.labelFactor * a.step < 0.99999 || (a.decimals == 0 && a.step < 0.99999)) {
        ++a.decimals;
        a.labelFactor *= 10;
    }
    return a;
}

}  // namespace vesk
