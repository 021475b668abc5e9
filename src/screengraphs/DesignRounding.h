#pragma once
// The two ways a real pixel distance becomes whole pixels in the screen graphs: R rounds
// to the nearest integer (halves away from zero), T truncates toward zero. Both clamp to
// a range that every pixel computation can hold, so far-off world values (a point way
// outside the axis range, an infinite value) give a far-off pixel instead of undefined
// behaviour.
#include <cmath>

namespace vesk {

inline constexpr double kPixelLimit = 1.0e9;

inline double ClampPixel(double v) {
    if (std::isnan(v)) return 0.0;
    return v < -kPixelLimit ? -kPixelLimit : v > kPixelLimit ? kPixelLimit : v;
}

// R(v): nearest integer, halves away from zero.
inline int RoundPixel(double v) { return static_cast<int>(std::round(ClampPixel(v))); }

// T(v): truncation toward zero. A value within 1e-7 of the next integer away from zero
// counts as that integer: positions computed along two routes (a tick placed by its
// offset, a value mapped through the scale) then agree although their rounding errors
// differ (a tick on the frame's bottom line must not land one pixel below it).
inline constexpr double kTruncSlack = 1e-7;
inline int TruncPixel(double v) {
    v = ClampPixel(v);
    return static_cast<int>(std::trunc(v >= 0 ? v + kTruncSlack : v - kTruncSlack));
}

}  // namespace vesk
