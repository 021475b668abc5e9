// The pixels of a one-pixel line: pixel i along the major axis has the minor coordinate
// of the exact line rounded half up, floor((2 i |dminor| + n) / 2n), whatever the length,
// the direction or the part of the line inside the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "graph/LineRaster.h"

namespace vesk::test {
namespace {

using Pixels = std::vector<std::pair<int, int>>;

// The definition, pixel by pixel in 128-bit arithmetic, restricted to the picture.
Pixels Expected(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, int width, int height,
                LineKind kind) {
    Pixels out;
    const std::int64_t dx = x2 - x1, dy = y2 - y1;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t n = std::max(std::llabs(dx), std::llabs(dy));
    const std::int64_t aMinor = xMajor ? std::llabs(dy) : std::llabs(dx);
    // Only pixels whose major coordinate lies in the picture can be drawn.
    const std::int64_t a1 = xMajor ? x1 : y1, sign = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const std::int64_t majorEnd = (xMajor ? width : height) - 1;
    const std::int64_t from = std::max<std::int64_t>(0, sign > 0 ? -a1 : a1 - majorEnd);
    const std::int64_t to = std::min<std::int64_t>(n - 1, sign > 0 ? majorEnd - a1 : a1);
    for (std::int64_t i = from; i <= to; ++i) {
        const auto step = static_cast<std::int64_t>((2 * static_cast<LineWide>(i) * aMinor + n) /
                                                    (2 * static_cast<LineWide>(n)));
        const std::int64_t major = (xMajor ? x1 : y1) + ((xMajor ? dx : dy) < 0 ? -i : i);
        const std::int64_t minor = (xMajor ? y1 : x1) + ((xMajor ? dy : dx) < 0 ? -step : step);
        const std::int64_t x = xMajor ? major : minor, y = xMajor ? minor : major;
        if (x < 0 || y < 0 || x >= width || y >= height || !DashOn(kind, i)) continue;
        out.emplace_back(static_cast<int>(x), static_cast<int>(y));
    }
    return out;
}

TEST(LineRaster, EveryPixelIsTheExactLineRoundedHalfUp) {
    struct Line {
        int x1, y1, x2, y2;
        LineKind kind;
    };
    const std::vector<Line> lines = {
        {3, 4, 40, 11, LineKind::Solid},
        {40, 11, 3, 4, LineKind::Solid},  // gentle, both ways
        {5, 5, 12, 60, LineKind::Solid},
        {12, 60, 5, 5, LineKind::Solid},  // steep
        {10, 10, 50, 50, LineKind::Solid},
        {50, 10, 10, 50, LineKind::Solid},  // diagonals
        {7, 20, 8, 21, LineKind::Solid},
        {7, 20, 9, 21, LineKind::Solid},  // one and two pixels
        {0, 0, 99, 1, LineKind::Solid},
        {1, 0, 0, 99, LineKind::Solid},  // half-way ties
        {-50, -20, 150, 70, LineKind::Solid},
        {150, 70, -50, -20, LineKind::Solid},  // clipped on both ends
        {30, -500, 60, 500, LineKind::Solid},
        {-300, 45, 400, 46, LineKind::Dotted},  // clipped major axis
        {2, 3, 97, 77, LineKind::DashDot},
        {90, 2, 4, 60, LineKind::Dashed},
        // Coordinates beyond 2^30: the 128-bit way.
        {-2000000000, 10, 2000000000, 60, LineKind::Solid},
        {50, -2000000000, 51, 2000000000, LineKind::Solid},
    };
    for (const Line& l : lines) {
        Pixels drawn;
        RasterizeLine(l.x1, l.y1, l.x2, l.y2, 100, 80, l.kind,
                      [&](int x, int y) { drawn.emplace_back(x, y); });
        EXPECT_EQ(drawn, Expected(l.x1, l.y1, l.x2, l.y2, 100, 80, l.kind))
            << l.x1 << "," << l.y1 << " to " << l.x2 << "," << l.y2;
        EXPECT_FALSE(drawn.empty()) << l.x1 << "," << l.y1 << " to " << l.x2 << "," << l.y2;
    }
}

}  // namespace
}  // namespace vesk::test
