// The two building blocks of the implicit step: the Bernoulli weight of the exponentially
// fitted flux and the tridiagonal solve.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "lammsolver/BernoulliFunction.h"
#include "lammsolver/TridiagonalMatrix.h"

namespace vesk {
namespace {

// Against x / expm1(x) in extended precision, and through the identity B(-x) = B(x) + x
// that makes the flux vanish at sedimentation equilibrium. Near the switch to the series
// (|x| = 1e-5) the plain quotient loses digits; both sides must be accurate to a few
// units in the last place (4 ulp relative).
TEST(Bernoulli, AccurateAcrossTheRange) {
    for (double x : {-800.0, -50.0, -3.0, -1.0, -1e-3, -1.0001e-5, -0.9999e-5, -1e-9, 0.0, 1e-9, 0.9999e-5,
                     1.0001e-5, 1e-3, 1.0, 3.0, 50.0, 700.0}) {
        const long double xl = x;
        const long double reference = x == 0.0 ? 1.0L : xl / std::expm1(xl);
        EXPECT_NEAR(Bernoulli(x), static_cast<double>(reference), 4e-16 * static_cast<double>(reference))
            << x;
        EXPECT_NEAR(Bernoulli(-x) - Bernoulli(x), x, 4e-16 * std::max(1.0, std::fabs(x))) << x;
    }
    EXPECT_EQ(Bernoulli(800.0), 0.0);  // underflows to the limit, no NaN from inf / inf
}

// Random column-diagonally-dominant systems (like V - a K) with a known solution; the
// solve must reproduce it to 1e-13 relative (condition numbers stay below about 10).
TEST(TridiagonalMatrix, SolvesDiagonallyDominantSystems) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (std::size_t n : {1u, 2u, 5u, 200u}) {
        TridiagonalMatrix matrix(n);
        std::vector<double> lower(n), upper(n), solution(n);
        for (std::size_t i = 0; i < n; ++i) {
            lower[i] = i > 0 ? -unit(random) : 0.0;
            upper[i] = i + 1 < n ? -unit(random) : 0.0;
            solution[i] = unit(random) - 0.5;
        }
        for (std::size_t i = 0; i < n; ++i) {
            matrix.lower(i) = lower[i];
            matrix.upper(i) = upper[i];
            const double column = (i > 0 ? -upper[i - 1] : 0.0) + (i + 1 < n ? -lower[i + 1] : 0.0);
            matrix.diagonal(i) = column + 0.5 + unit(random);
        }
        matrix.Factor();
        std::vector<double> rhs(n);
        for (std::size_t i = 0; i < n; ++i) {
            rhs[i] = matrix.diagonal(i) * solution[i];
            if (i > 0) rhs[i] += lower[i] * solution[i - 1];
            if (i + 1 < n) rhs[i] += upper[i] * solution[i + 1];
        }
        matrix.Solve(rhs);
        for (std::size_t i = 0; i < n; ++i) EXPECT_NEAR(rhs[i], solution[i], 1e-13) << n << " " << i;
    }
}

}  // namespace
}  // namespace vesk
