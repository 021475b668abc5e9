#include "distributions/NaturalCubicSpline.h"

#include <algorithm>
#include <cassert>

#include "common/Real.h"

namespace vesk {

NaturalCubicSpline::NaturalCubicSpline(const OneBased<double>& x, const OneBased<double>& y) {
    assert(x.size() == y.size());
    for (std::size_t i = 1; i <= x.size(); ++i) {
        if (!x_.empty() && !(x[i] > x_[x_.size()])) continue;
        x_.push_back(x[i]);
        y_.push_back(y[i]);
    }
    const int n = knotCount();
    d1_.assign(x_.size(), 0.0);
    d2_.assign(x_.size(), 0.0);
    d3_.assign(x_.size(), 0.0);
    if (n < 2) return;

    // Second derivatives M_2..M_{n-1} from the tridiagonal continuity equations
    // h_{i-1} M_{i-1} + 2 (h_{i-1} + h_i) M_i + h_i M_{i+1} = 6 (slope_i - slope_{i-1}),
    // M_1 = M_n = 0, by elimination in extended precision.
    OneBased<Real> h(static_cast<std::size_t>(n - 1)), slope(static_cast<std::size_t>(n - 1));
    for (int i = 1; i < n; ++i) {
        h[i] = static_cast<Real>(x_[i + 1]) - x_[i];
        slope[i] = (static_cast<Real>(y_[i + 1]) - y_[i]) / h[i];
    }
    OneBased<Real> m(static_cast<std::size_t>(n), 0.0L);
    if (n >= 3) {
        OneBased<Real> diagonal(static_cast<std::size_t>(n), 0.0L);
        OneBased<Real> rhs(static_cast<std::size_t>(n), 0.0L);
        for (int i = 2; i < n; ++i) {
            diagonal[i] = 2 * (h[i - 1] + h[i]);
            rhs[i] = 6 * (slope[i] - slope[i - 1]);
        }
        for (int i = 3; i < n; ++i) {
            const Real factor = h[i - 1] / diagonal[i - 1];
            diagonal[i] -= factor * h[i - 1];
            rhs[i] -= factor * rhs[i - 1];
        }
        for (int i = n - 1; i >= 2; --i) {
            const Real next = i + 1 < n ? h[i] * m[i + 1] : 0.0L;
            m[i] = (rhs[i] - next) / diagonal[i];
        }
    }
    for (int i = 1; i < n; ++i) {
        d1_[i] = static_cast<double>(slope[i] - h[i] * (2 * m[i] + m[i + 1]) / 6);
        d2_[i] = static_cast<double>(m[i]);
        d3_[i] = static_cast<double>((m[i + 1] - m[i]) / h[i]);
    }
    d1_[n] = static_cast<double>(slope[n - 1] + h[n - 1] * (m[n - 1] + 2 * m[n]) / 6);
    d2_[n] = static_cast<double>(m[n]);
    d3_[n] = 0.0;
}

double NaturalCubicSpline::operator()(double x) const {
    const int n = knotCount();
    if (n == 0) return 0.0;
    if (x < x_[1]) return y_[1] + (x - x_[1]) * d1_[1];
    // Last knot x_i <= x.
    const auto after = std::upper_bound(x_.begin(), x_.end(), x);
    const int i = static_cast<int>(after - x_.begin());
    const double a = x - x_[i];
    return y_[i] + a * (d1_[i] + a * (d2_[i] / 2 + a * d3_[i] / 6));
}

}  // namespace vesk
