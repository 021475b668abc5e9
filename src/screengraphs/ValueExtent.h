#pragma once
// The smallest and largest of a run of values, skipping values that are not finite.
#include <algorithm>
#include <cmath>

namespace vesk {

struct ValueExtent {
    double min = INFINITY, max = -INFINITY;
    void Take(double v) {
        if (!std::isfinite(v)) return;
        min = std::min(min, v);
        max = std::max(max, v);
    }
    bool empty() const { return !(min <= max); }
};

}  // namespace vesk
