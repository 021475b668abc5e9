#include "hpgl/PlotTicks.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace vesk {

namespace {

// Quotients of decimal values such as 0.3 / 0.1 fall just below the whole number they
// stand for; this much is added before truncating.
constexpr double kQuotientSlack = 1e-9;
constexpr int kMaxTicks = 2000;  // a guard against degenerate scales

double PowerOfTen(int exponent) { return std::pow(10.0, exponent); }

std::string Stroke(int x0, int y0, int x1, int y1) {
    return "PA" + PlotFile::Int(x0) + "," + PlotFile::Int(y0) + ";PA PD" + PlotFile::Int(x1) + "," +
           PlotFile::Int(y1) + ";PU;";
}

}  // namespace

AbscissaTickSpacing ComputeAbscissaTicks(double left, double span) {
    AbscissaTickSpacing t;
    const double s = std::fabs(span);
    if (!(s > 0) || !std::isfinite(s) || !std::isfinite(left)) return t;
    int e = 0;
    while (std::trunc(s) > PowerOfTen(e)) ++e;
    long long n = 0;
    do {
        --e;
        n = static_cast<long long>(s / PowerOfTen(e) + kQuotientSlack);
    } while (n <= 3);
    t.exponent = e;
    t.decade = PowerOfTen(e);
    t.intervals = static_cast<int>(n);
    t.labelEvery = static_cast<int>(n / 9 + 1);  // the smallest k with n < 9 k
    t.firstIndex = static_cast<long long>(std::ceil(left / t.decade - kQuotientSlack));
    return t;
}

std::vector<AbscissaTick> AbscissaTickPositions(const PlotGeometry& g, const PlotAxes& axes,
                                                const AbscissaTickSpacing& spacing) {
    std::vector<AbscissaTick> ticks;
    if (spacing.intervals <= 0 || !(axes.abscissaSpan > 0)) return ticks;
    const double perUnit = g.frameWidth / axes.abscissaSpan;
    const double offset =
        (static_cast<double>(spacing.firstIndex) * spacing.decade - axes.abscissaLeft) * perUnit;
    for (int j = 0; j < kMaxTicks; ++j) {
        const int x = g.frameLeft + static_cast<int>(std::lround(offset + j * perUnit * spacing.decade));
        if (x > g.frameRight + 2) break;
        ticks.push_back({x, spacing.firstIndex + j, j % spacing.labelEvery == 0});
    }
    return ticks;
}

OrdinateScale ComputeOrdinateScale(double signalPerUnit, int dataHeight) {
    OrdinateScale o;
    const double range = std::fabs(signalPerUnit) * dataHeight;
    if (!(range > 0) || !std::isfinite(range)) return o;
    const int base = static_cast<int>(std::floor(std::log10(range / 10)));
    static constexpr int kMantissas[] = {1, 2, 5, 10};
    for (int m : kMantissas) {
        if (range / (m * PowerOfTen(base)) <= 10 + kQuotientSlack) {
            o.mantissa = m == 10 ? 1 : m;
            o.exponent = m == 10 ? base + 1 : base;
            break;
        }
    }
    o.step = o.mantissa * PowerOfTen(o.exponent);
    const int needed = std::max(0, -o.exponent);
    o.decimals = std::min(needed, 4);
    o.factor = PowerOfTen(needed - o.decimals);
    return o;
}

std::vector<OrdinateTick> OrdinateTickPositions(const PlotGeometry& g, double low, int baseY,
                                                double signalPerUnit, bool negativeLowest,
                                                const OrdinateScale& scale, int topLimit) {
    std::vector<OrdinateTick> ticks;
    if (!(scale.step > 0) || !(std::fabs(signalPerUnit) > 0)) return ticks;
    const auto yOf = [&](long long j) {
        return baseY +
               static_cast<int>(std::lround((static_cast<double>(j) * scale.step - low) / signalPerUnit));
    };
    const double valueAtBottom = low + (g.frameBottom - baseY) * signalPerUnit;
    const long long first =
        std::max(0LL, static_cast<long long>(std::ceil(valueAtBottom / scale.step - kQuotientSlack)));
    for (long long j = first; j < first + kMaxTicks; ++j) {
        const int y = yOf(j);
        if (y > topLimit) break;
        if (y >= g.frameBottom) ticks.push_back({y, j});
    }
    if (negativeLowest && first == 0) {
        for (long long j = -1; j > -kMaxTicks; --j) {
            const int y = yOf(j);
            if (!(y > 550 && y > g.frameBottom - 50)) break;
            if (y <= topLimit) ticks.push_back({y, j});
        }
    }
    return ticks;
}

int OrdinateTopLimit(const PlotJob& job, const PlotGeometry& g) {
    if (job.kind == PlotKind::Data && job.residualsBelow) return g.frameTop - 2 * (g.dataHeight / 9);
    return g.frameTop;
}

void DrawAbscissaTicks(PlotFile& file, const PlotGeometry& g, const std::vector<AbscissaTick>& ticks) {
    for (const AbscissaTick& t : ticks)
        file.WriteLn(Stroke(t.x, g.frameBottom, t.x, g.frameBottom - g.tickLength));
    file.WriteLn("SP1;");
    for (const AbscissaTick& t : ticks)
        if (t.x <= g.frameRight) file.WriteLn(Stroke(t.x, g.frameTop, t.x, g.frameTop - g.tickLength));
}

void DrawOrdinateTicks(PlotFile& file, const PlotGeometry& g, const std::vector<OrdinateTick>& ticks,
                       bool inwardOnRight) {
    for (const OrdinateTick& t : ticks) {
        file.WriteLn(Stroke(g.frameLeft, t.y, g.frameLeft - g.tickLength, t.y));
        if (inwardOnRight) file.WriteLn(Stroke(g.frameRight, t.y, g.frameRight - g.tickLength, t.y));
    }
    file.WriteLn("SP1;");
}

void DrawSecondOrdinateTicks(PlotFile& file, const PlotGeometry& g, const std::vector<OrdinateTick>& ticks) {
    for (const OrdinateTick& t : ticks)
        file.WriteLn(Stroke(g.frameRight, t.y, g.frameRight + g.tickLength, t.y));
}

}  // namespace vesk
