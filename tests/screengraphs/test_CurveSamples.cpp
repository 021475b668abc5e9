// A curve evaluated only at the points its polyline needs (the first point of every
// drawn column, the run ends, the last points) is drawn within one pixel of the same
// curve drawn through every point.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "ScreenGraphFixture.h"
#include "screengraphs/CurvePolyline.h"

namespace vesk::test {
namespace {

double Boundary(double r, double at, double width) { return 1.0 / (1.0 + std::exp(-(r - at) / width)); }

struct SampleCase {
    std::string name;
    int points;         // radii evenly from 5.9 to 7.19 cm
    double x0, dx;      // the abscissa
    double yMin, yMax;  // the ordinate
    std::function<double(double)> y;
};

class CurveSampleTest : public ScreenGraphFixture {
  protected:
    void Fresh(const SampleCase& c) {
        window.ReopenPlotWindow();
        window.ComputeXAxis(c.x0, c.dx);
        window.ComputeYAxis(c.yMin, c.yMax);
        graph.SetColor(White);
    }
    // Whether a pixel lit in one picture has a lit pixel in the other at most one row and
    // one column away, for every lit pixel of either; the first miss in `miss`.
    static bool WithinOnePixel(const QImage& a, const QImage& b, std::string& miss) {
        const auto lit = [](const QImage& image, int x, int y) {
            return x >= 0 && y >= 0 && x < image.width() && y < image.height() &&
                   (image.pixel(x, y) & 0xFFFFFF) != 0;
        };
        for (const auto& [from, to] : {std::pair(&a, &b), std::pair(&b, &a)})
            for (int y = 0; y < from->height(); ++y)
                for (int x = 0; x < from->width(); ++x) {
                    if (!lit(*from, x, y)) continue;
                    bool near = false;
                    for (int dy = -1; dy <= 1 && !near; ++dy)
                        for (int dx = -1; dx <= 1 && !near; ++dx) near = lit(*to, x + dx, y + dy);
                    if (!near) {
                        miss = std::string(from == &a ? "every-point" : "sampled") + " pixel (" +
                               std::to_string(x) + ", " + std::to_string(y) + ") alone";
                        return false;
                    }
                }
        return true;
    }
};

TEST_F(CurveSampleTest, TheSampledCurveLiesWithinOnePixelOfTheCurveThroughEveryPoint) {
    const std::vector<SampleCase> cases = {
        // A boundary that rises within one column, from below the frame's bottom line.
        {"step within a column", 2205, 5.9, 1.29, 0, 1.2,
         [](double r) { return -0.1 + 1.0 * Boundary(r, 6.5, 1e-5); }},
        {"steep boundary over a few columns", 2205, 5.9, 1.29, 0, 1.2,
         [](double r) { return 0.05 + 0.9 * Boundary(r, 6.3, 1e-3); }},
        {"broad boundary", 2205, 5.9, 1.29, 0, 1.2,
         [](double r) { return 0.05 + 0.9 * Boundary(r, 6.6, 0.08); }},
        // Two species, a radial slope and the steep rise at the bottom of the cell.
        {"two boundaries, slope and bottom rise", 2205, 5.9, 1.29, 0, 1.6,
         [](double r) {
             return 0.3 * Boundary(r, 6.1, 2e-3) + 0.5 * Boundary(r, 6.7, 0.02) + 0.1 * (r - 6.0) +
                    0.4 * std::exp((r - 7.19) / 0.004);
         }},
        // Falling after the boundary, rising at the bottom: a minimum between.
        {"negative slope with a bottom rise", 2205, 5.9, 1.29, 0, 1.2,
         [](double r) {
             return 0.9 * Boundary(r, 6.2, 5e-3) - 0.4 * (r - 6.2) + 0.5 * std::exp((r - 7.19) / 0.01);
         }},
        // Below the frame at the meniscus (points not connected), above the window at the
        // bottom (held on row 0), below the frame again among the last points (held on its
        // bottom line).
        {"leaving the frame", 2205, 5.9, 1.29, 0, 1.0,
         [](double r) { return r > 7.185 ? -0.5 : -0.3 + 2.5 * (r - 5.9) / 1.29; }},
        // A dip below the frame in the middle: the runs on either side stay apart.
        {"dipping below the frame", 2205, 5.9, 1.29, 0, 1.0,
         [](double r) { return 0.3 - 0.8 * std::exp(-std::pow((r - 6.5) / 0.01, 2)); }},
        // Radii on both sides of the abscissa (those off the plot are not drawn), the
        // abscissa ending amid a steep boundary.
        {"data wider than the abscissa", 4000, 6.1, 0.8, 0, 1.2,
         [](double r) { return 0.05 + 0.45 * Boundary(r, 6.3, 4e-3) + 0.45 * Boundary(r, 6.8995, 1e-3); }},
        // Fewer points than columns: every point is needed.
        {"fewer points than columns", 400, 5.9, 1.29, 0, 1.2,
         [](double r) { return 0.05 + 0.9 * Boundary(r, 6.5, 2e-3); }},
    };
    for (const SampleCase& c : cases) {
        std::vector<double> x, y;
        for (int i = 0; i < c.points; ++i) {
            x.push_back(5.9 + 1.29 * i / (c.points - 1));
            y.push_back(c.y(x.back()));
        }
        Fresh(c);
        std::vector<int> columns;
        for (double r : x) columns.push_back(window.MapX(r));
        const PlotLayout& l = Layout();
        DrawCurvePolyline(window, x, y);
        const QImage every = Picture().copy();

        int drawnColumns = 0;
        for (std::size_t i = 0; i < columns.size(); ++i)
            drawnColumns +=
                columns[i] >= l.left && columns[i] <= l.maxX && (i == 0 || columns[i] != columns[i - 1]);
        std::size_t everyColumn = 0;
        for (const int stride : {1, 16, 32}) {
            const std::string name = c.name + ", every " + std::to_string(stride) + " columns";
            std::vector<int> samples = CurveSamplePoints(x, columns, l.left, l.maxX, stride);
            ASSERT_FALSE(samples.empty()) << name;
            // Evaluated there first, then where the straight line strays, then where a
            // run ends between two samples.
            std::vector<double> values;
            for (int i : samples) values.push_back(y[static_cast<std::size_t>(i)]);
            if (stride > 1)
                RefineCurveSamples(window, x, columns, samples, values, [&](std::span<const int> points) {
                    std::vector<double> v;
                    for (int i : points) v.push_back(y[static_cast<std::size_t>(i)]);
                    return v;
                });
            ASSERT_EQ(values.size(), samples.size()) << name;
            for (std::size_t j = 0; j < samples.size(); ++j)
                ASSERT_EQ(values[j], y[static_cast<std::size_t>(samples[j])]) << name << ", sample " << j;
            std::vector<int> rows;
            for (double v : values) rows.push_back(window.MapY(v));
            const std::vector<int> ends = CurveRunEndPoints(window, x, columns, samples, values, rows);
            samples.insert(samples.end(), ends.begin(), ends.end());
            std::sort(samples.begin(), samples.end());
            ASSERT_TRUE(std::adjacent_find(samples.begin(), samples.end()) == samples.end()) << name;
            std::vector<double> sx, sy;
            std::vector<int> sc;
            for (int i : samples) {
                sx.push_back(x[static_cast<std::size_t>(i)]);
                sy.push_back(y[static_cast<std::size_t>(i)]);
                sc.push_back(columns[static_cast<std::size_t>(i)]);
            }
            Fresh(c);
            DrawCurvePolyline(window, sx, sy, nullptr, sc);
            const QImage sampled = Picture().copy();
            std::string miss;
            EXPECT_TRUE(WithinOnePixel(every, sampled, miss)) << name << ": " << miss;
            EXPECT_LE(ends.size(), 8u * stride) << name;
            if (stride == 1) {
                // One point per drawn column, the ends of the runs on the plot and the last
                // points; a run that ends below the frame adds the rest of a column's points.
                everyColumn = samples.size();
                EXPECT_LE(samples.size(),
                          static_cast<std::size_t>(drawnColumns) + 2 + kCurvePointsHeldAtBottom + ends.size())
                    << name;
                if (c.points == 400)
                    EXPECT_EQ(samples.size(), x.size()) << name;
                else
                    EXPECT_LT(samples.size(), x.size()) << name;
            } else {
                // Never more than every column; far fewer where the curve is straight.
                EXPECT_LE(samples.size(), everyColumn + ends.size()) << name;
                if (c.name == "broad boundary") {
                    EXPECT_LT(samples.size(), everyColumn / 2) << name;
                }
            }
        }
        // The curve is drawn (not a blank compared with a blank).
        int lit = 0;
        for (int py = 0; py < every.height(); ++py)
            for (int px = 0; px < every.width(); ++px) lit += (every.pixel(px, py) & 0xFFFFFF) != 0;
        EXPECT_GT(lit, 400) << c.name;
    }
}

}  // namespace
}  // namespace vesk::test
