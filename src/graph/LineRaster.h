#pragma once
// The pixels of a one-pixel line: from (x1, y1) towards (x2, y2), the end point itself
// excluded, with the dash pattern of the line style, inside a bounds x height picture.
// Pixel i along the major axis has the minor coordinate rounded from the exact line, so
// a clipped part of a long line gets the same pixels and dashes as the whole line
// would, and the work is bounded by the picture size whatever the coordinates.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "graph/BgiMapping.h"

namespace vesk {

// Products of two 32-bit coordinate differences need more than 64 bits.
__extension__ using LineWide = __int128;

// Whether pixel i of a line of this kind is drawn: dotted 3 on 3 off, centre line
// 9 on 6 off 3 on 6 off, dashed 18 on 6 off (the classic lengths of cosmetic pens).
inline bool DashOn(LineKind kind, std::int64_t i) {
    switch (kind) {
        case LineKind::Solid:
            return true;
        case LineKind::Dotted:
            return i % 6 < 3;
        case LineKind::DashDot: {
            const std::int64_t p = i % 24;
            return p < 9 || (p >= 15 && p < 18);
        }
        case LineKind::Dashed:
            return i % 24 < 18;
    }
    return true;
}

template <typename Visit>
void RasterizeLine(int x1, int y1, int x2, int y2, int width, int height, LineKind kind, Visit&& visit) {
    const std::int64_t dx = static_cast<std::int64_t>(x2) - x1;
    const std::int64_t dy = static_cast<std::int64_t>(y2) - y1;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t n = xMajor ? std::llabs(dx) : std::llabs(dy);
    if (n == 0 || width <= 0 || height <= 0) return;
    const std::int64_t a1 = xMajor ? x1 : y1;  // major start
    const std::int64_t b1 = xMajor ? y1 : x1;  // minor start
    const std::int64_t sMajor = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const std::int64_t dMinor = xMajor ? dy : dx;
    const std::int64_t sMinor = dMinor < 0 ? -1 : 1;
    const std::int64_t aMinor = std::llabs(dMinor);
    const std::int64_t majorLimit = (xMajor ? width : height) - 1;
    const std::int64_t minorLimit = (xMajor ? height : width) - 1;
    std::int64_t first = 0, last = n - 1;
    if (sMajor > 0) {
        first = std::max(first, -a1);
        last = std::min(last, majorLimit - a1);
    } else {
        first = std::max(first, a1 - majorLimit);
        last = std::min(last, a1);
    }
    const auto put = [&](std::int64_t i, std::int64_t step) {
        const std::int64_t minor = b1 + sMinor * step;
        if (minor < 0 || minor > minorLimit) return;
        if (!DashOn(kind, i)) return;
        const std::int64_t major = a1 + sMajor * i;
        if (xMajor)
            visit(static_cast<int>(major), static_cast<int>(minor));
        else
            visit(static_cast<int>(minor), static_cast<int>(major));
    };
    if (first > last) return;
    constexpr std::int64_t kSmall = std::int64_t{1} << 30;
    if (n < kSmall && aMinor < kSmall) {
        // The same quotients in 64 bits, carried from pixel to pixel: step(i) is the
        // quotient of 2 i aMinor + n by 2 n, and aMinor <= n adds at most one per pixel.
        const std::int64_t twoN = 2 * n, twoA = 2 * aMinor;
        const std::int64_t start = 2 * first * aMinor + n;
        std::int64_t step = start / twoN, rest = start % twoN;
        for (std::int64_t i = first; i <= last; ++i) {
            put(i, step);
            rest += twoA;
            if (rest >= twoN) {
                rest -= twoN;
                ++step;
            }
        }
        return;
    }
    for (std::int64_t i = first; i <= last; ++i)
        put(i, static_cast<std::int64_t>((2 * static_cast<LineWide>(i) * aMinor + n) /
                                         (2 * static_cast<LineWide>(n))));
}

}  // namespace vesk
