#include "screengraphs/CurvePolyline.h"

#include <QPoint>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "graph/Graph.h"
#include "screengraphs/ColumnOccupancy.h"
#include "screengraphs/DesignRounding.h"
#include "screengraphs/PlotWindow.h"

namespace vesk {

namespace {

struct Pixel {
    int x = 0, y = 0;
};

std::optional<Pixel> CurvePixel(const PlotWindow& window, double x, double y, bool holdAtBottom,
                                const int* column, const int* row) {
    if (!std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
    const PlotLayout& p = window.layout();
    const int px = column ? *column : window.MapX(x);
    if (px < p.left || px > p.maxX) return std::nullopt;
    int py = row ? *row : window.MapY(y);  // rows above the window come back as row 0
    if (holdAtBottom && py > p.height) py = p.height;
    if (py > p.height) return std::nullopt;  // below the frame: into the label band
    return Pixel{px, py};
}

}  // namespace

CurveRuns CurvePolylineRuns(const PlotWindow& window, std::span<const double> x, std::span<const double> y,
                            ColumnOccupancy* occupancy, std::span<const int> columns,
                            std::span<const int> rows) {
    CurveRuns runs;
    const std::size_t n = std::min(x.size(), y.size());
    const bool known = columns.size() >= n;
    const bool knownRows = rows.size() >= n;
    if (n < 2) return runs;
    runs.pixels.reserve(n);
    // The first pixel of the run being collected; a run of one pixel is dropped.
    std::size_t start = 0;
    const auto endRun = [&] {
        if (runs.pixels.size() - start >= 2)
            runs.ends.push_back(runs.pixels.size());
        else
            runs.pixels.resize(start);
        start = runs.pixels.size();
    };
    for (std::size_t i = 0; i < n; ++i) {
        const std::optional<Pixel> pixel =
            CurvePixel(window, x[i], y[i], n - i <= kCurvePointsHeldAtBottom, known ? &columns[i] : nullptr,
                       knownRows ? &rows[i] : nullptr);
        if (!pixel) {
            endRun();
            continue;
        }
        if (runs.pixels.size() == start) {
            runs.pixels.emplace_back(pixel->x, pixel->y);
            continue;
        }
        const QPoint& previous = runs.pixels.back();
        if (pixel->x != previous.x() || pixel->y != previous.y()) {
            if (occupancy) occupancy->CoverSegment(previous.x(), previous.y(), pixel->x, pixel->y);
            runs.pixels.emplace_back(pixel->x, pixel->y);
            ++runs.segments;
        }
    }
    endRun();
    return runs;
}

void DrawCurveRuns(Graph& g, const CurveRuns& runs) {
    std::size_t start = 0;
    for (const std::size_t end : runs.ends) {
        const std::span<const QPoint> run(runs.pixels.data() + start, end - start);
        g.Lines(run);
        // The lines leave out their end point; the end of a run is set here.
        g.PutPixel(run.back().x(), run.back().y(), g.GetColor());
        start = end;
    }
}

int DrawCurvePolyline(PlotWindow& window, std::span<const double> x, std::span<const double> y,
                      ColumnOccupancy* occupancy, std::span<const int> columns, std::span<const int> rows) {
    const CurveRuns runs = CurvePolylineRuns(window, x, y, occupancy, columns, rows);
    DrawCurveRuns(window.graph(), runs);
    return runs.segments;
}

std::vector<int> CurveSamplePoints(std::span<const double> x, std::span<const int> columns, int left,
                                   int maxX, int stride) {
    stride = std::max(stride, 1);
    const std::size_t n = std::min(x.size(), columns.size());
    const std::size_t held = n > kCurvePointsHeldAtBottom ? n - kCurvePointsHeldAtBottom : 0;
    const auto on = [&](std::size_t i) {
        return std::isfinite(x[i]) && columns[i] >= left && columns[i] <= maxX;
    };
    std::vector<int> points;
    for (std::size_t i = 0; i < n; ++i) {
        const bool previousOn = i > 0 && on(i - 1);
        const bool needed =
            i >= held ||
            (on(i) ? !previousOn || (columns[i] != columns[i - 1] && (columns[i] - left) % stride == 0) ||
                         (i + 1 < n && !on(i + 1))
                   : previousOn);
        if (needed) points.push_back(static_cast<int>(i));
    }
    return points;
}

std::vector<int> CurveRunEndPoints(const PlotWindow& window, std::span<const double> x,
                                   std::span<const int> columns, std::span<const int> samples,
                                   std::span<const double> values, std::span<const int> rows) {
    const std::size_t n = std::min(x.size(), columns.size());
    const std::size_t m = std::min({samples.size(), values.size(), rows.size()});
    const auto drawn = [&](std::size_t j) {
        const std::size_t i = static_cast<std::size_t>(samples[j]);
        return CurvePixel(window, x[i], values[j], n - i <= kCurvePointsHeldAtBottom, &columns[i], &rows[j])
            .has_value();
    };
    std::vector<int> points;
    for (std::size_t j = 0; j + 1 < m; ++j)
        if (drawn(j) != drawn(j + 1))
            for (int i = samples[j] + 1; i < samples[j + 1]; ++i) points.push_back(i);
    return points;
}

void RefineCurveSamples(const PlotWindow& window, std::span<const double> x, std::span<const int> columns,
                        std::vector<int>& samples, std::vector<double>& values,
                        const CurveEvaluator& evaluate) {
    const std::size_t n = std::min(x.size(), columns.size());
    if (samples.size() != values.size() || samples.size() < 2) return;
    const PlotLayout& layout = window.layout();
    std::vector<double> value(n, 0.0);
    std::vector<char> known(n, 0);
    for (std::size_t j = 0; j < samples.size(); ++j) {
        value[static_cast<std::size_t>(samples[j])] = values[j];
        known[static_cast<std::size_t>(samples[j])] = 1;
    }
    // The first point at or after `column` among those after point a and before b.
    const auto pointAt = [&](int a, int b, int column) {
        return static_cast<int>(std::lower_bound(columns.begin() + a + 1, columns.begin() + b, column) -
                                columns.begin());
    };
    struct Part {
        int a, b;
    };
    std::vector<Part> open;
    for (std::size_t j = 0; j + 1 < samples.size(); ++j) open.push_back({samples[j], samples[j + 1]});
    while (!open.empty()) {
        // The quarter points of every part still open, evaluated together.
        std::vector<Part> checked;
        std::vector<std::array<int, 2>> quarters;
        std::vector<int> asked;
        for (const Part& p : open) {
            const int ca = columns[static_cast<std::size_t>(p.a)],
                      cb = columns[static_cast<std::size_t>(p.b)];
            if (cb - ca <= 1 || p.b - p.a <= 1) continue;
            // A part with an end off the plot has no point drawn inside it.
            if (ca < layout.left || cb > layout.maxX) continue;
            const int q1 = std::min(pointAt(p.a, p.b, ca + std::max(1, (cb - ca) / 4)), p.b - 1);
            const int q3 =
                std::max(std::min(pointAt(p.a, p.b, ca + std::max(1, 3 * (cb - ca) / 4)), p.b - 1), q1);
            checked.push_back(p);
            quarters.push_back({q1, q3});
            for (const int i : {q1, q3})
                if (!known[static_cast<std::size_t>(i)]) {
                    known[static_cast<std::size_t>(i)] = 1;
                    asked.push_back(i);
                }
        }
        std::sort(asked.begin(), asked.end());
        if (!asked.empty()) {
            const std::vector<double> got = evaluate(asked);
            for (std::size_t k = 0; k < asked.size(); ++k)
                value[static_cast<std::size_t>(asked[k])] =
                    k < got.size() ? got[k] : std::numeric_limits<double>::quiet_NaN();
        }
        std::vector<Part> next;
        for (std::size_t k = 0; k < checked.size(); ++k) {
            const Part& p = checked[k];
            const double xa = x[static_cast<std::size_t>(p.a)], xb = x[static_cast<std::size_t>(p.b)];
            const double va = value[static_cast<std::size_t>(p.a)], vb = value[static_cast<std::size_t>(p.b)];
            bool straight = std::isfinite(va) && std::isfinite(vb) && xb != xa;
            const double ra = window.ExactRow(va), rb = window.ExactRow(vb);
            for (const int i : quarters[k]) {
                const double v = value[static_cast<std::size_t>(i)];
                const double line = ra + (rb - ra) * (x[static_cast<std::size_t>(i)] - xa) / (xb - xa);
                straight = straight && std::isfinite(v) && std::fabs(window.ExactRow(v) - line) <= 0.5;
            }
            if (straight) continue;
            const int q1 = quarters[k][0], q3 = quarters[k][1];
            for (const Part part : {Part{p.a, q1}, Part{q1, q3}, Part{q3, p.b}})
                if (part.b > part.a) next.push_back(part);
        }
        open = std::move(next);
    }
    samples.clear();
    values.clear();
    for (std::size_t i = 0; i < n; ++i)
        if (known[i]) {
            samples.push_back(static_cast<int>(i));
            values.push_back(value[i]);
        }
}

}  // namespace vesk
