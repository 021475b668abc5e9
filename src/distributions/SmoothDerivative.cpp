#include "distributions/SmoothDerivative.h"

#include <algorithm>
#include <cassert>
#include <vector>

#include "common/Real.h"

namespace vesk {

namespace {

constexpr int kHalfWidth = 26;
constexpr int kCentreWeight = 421;  // 3 (3h^2 + 3h - 1) / 15 for h = 26
constexpr int kWeightSum = 9911;    // 53 * 421 - 2 * sum k^2

}  // namespace

void SmoothDerivative(DerivativeBuffer& buffer, int n) {
    n = std::min(n, kDistributionMaxPoints);
    buffer.ClearGuards(std::max(n, 0));
    if (n < 1) return;
    std::vector<double> next(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) {
        Real sum = static_cast<Real>(kCentreWeight) * buffer[i];
        for (int k = 1; k <= kHalfWidth; ++k)
            sum +=
                static_cast<Real>(kCentreWeight - k * k) * (static_cast<Real>(buffer[i - k]) + buffer[i + k]);
        next[static_cast<std::size_t>(i - 1)] = static_cast<double>(sum / kWeightSum);
    }
    for (int i = 1; i <= n; ++i) buffer[i] = next[static_cast<std::size_t>(i - 1)];
}

}  // namespace vesk
