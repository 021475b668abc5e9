#pragma once
// The smallest and largest of a run of values, skipping values that are not finite.
#include <algorithm>
#include <cmath>

namespace vesk {

struct ValueExtent {
    double min = 0, max = 0;  // 0 while no value was taken
    bool any = false;
    // Finite values only.
    void Take(double v) {
        if (!std::isfinite(v)) return;
        if (!any) {
            min = max = v;
            any = true;
            return;
        }
        min = std::min(min, v);
        max = std::max(max, v);
    }
    bool empty() const { return !any; }
};

}  // namespace vesk
