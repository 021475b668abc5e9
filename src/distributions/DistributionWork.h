#pragma once
// The records a distribution computation works on: the working copy of the scans on
// the equidistant radius grid, and the guarded buffers that the 53-point filters run
// over. The trace store is never changed by a distribution; its scans are copied here.
#include <array>
#include <cassert>

#include "common/OneBased.h"

namespace vesk {

inline constexpr int kDistributionMaxScans = 501;
inline constexpr int kDistributionMaxPoints = 2205;
inline constexpr int kDerivativeGuard = 150;  // positions before 1 and after the last index

// The working copy: scan i (its trace number, 1..scanCount) holds its signals on the
// grid points 1..n; the radii of the grid are those of the chosen scan.
struct DistributionWork {
    OneBased<OneBased<double>> signal;  // signal[i][k]: scan i at grid point k
    OneBased<double> time;              // t_i of scan i, s
    OneBased<double> radius;            // r_1 .. r_n of the grid, cm
    int pointCount = 0;                 // n
    double gridStep = 0;                // delta r = r_2 - r_1, cm
    double meniscus = 0;                // r_m, cm
    double omega2First = 0;             // omega1^2 of the first scan of the series
};

// Doubles at positions -149 .. kDistributionMaxPoints + 150.
class DerivativeBuffer {
  public:
    static constexpr int kFirst = 1 - kDerivativeGuard;
    static constexpr int kLast = kDistributionMaxPoints + kDerivativeGuard;

    double& operator[](int i) {
        assert(i >= kFirst && i <= kLast);
        return values_[static_cast<std::size_t>(i - kFirst)];
    }
    double operator[](int i) const {
        assert(i >= kFirst && i <= kLast);
        return values_[static_cast<std::size_t>(i - kFirst)];
    }
    // Sets the guard positions of an n-point content (-149..0 and n+1..n+150) to 0.
    void ClearGuards(int n) {
        for (int i = kFirst; i <= 0; ++i) (*this)[i] = 0;
        for (int i = n + 1; i <= n + kDerivativeGuard; ++i) (*this)[i] = 0;
    }
    void Clear() { values_.fill(0); }

  private:
    std::array<double, static_cast<std::size_t>(kLast - kFirst + 1)> values_{};
};

// The buffer of the scan being differentiated and the buffer of the result (the
// derivative, and afterwards g*).
struct DerivativeBuffers {
    DerivativeBuffer input;
    DerivativeBuffer result;
};

}  // namespace vesk
