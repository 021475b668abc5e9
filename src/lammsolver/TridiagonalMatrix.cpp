#include "lammsolver/TridiagonalMatrix.h"

#include <cassert>

namespace vesk {

TridiagonalMatrix::TridiagonalMatrix(std::size_t size)
    : lower_(size, 0.0), diagonal_(size, 0.0), upper_(size, 0.0), pivot_(size, 0.0), multiplier_(size, 0.0) {}

void TridiagonalMatrix::Factor() {
    const std::size_t n = size();
    if (n == 0) return;
    pivot_[0] = diagonal_[0];
    for (std::size_t i = 1; i < n; ++i) {
        assert(pivot_[i - 1] != 0.0);
        multiplier_[i] = lower_[i] / pivot_[i - 1];
        pivot_[i] = diagonal_[i] - multiplier_[i] * upper_[i - 1];
    }
}

void TridiagonalMatrix::Solve(std::vector<double>& rhs) const {
    const std::size_t n = size();
    assert(rhs.size() == n);
    if (n == 0) return;
    for (std::size_t i = 1; i < n; ++i) rhs[i] -= multiplier_[i] * rhs[i - 1];
    rhs[n - 1] /= pivot_[n - 1];
    for (std::size_t i = n - 1; i-- > 0;) rhs[i] = (rhs[i] - upper_[i] * rhs[i + 1]) / pivot_[i];
}

}  // namespace vesk
