// Removal of an estimated parameter from a running fit.
#include <gtest/gtest.h>

#include "FitTestProblems.h"
#include "fitting/DropEstimatedParameter.h"

namespace vesk {
namespace {

using testing::Indices;
using testing::Values;

NormalEquations Equations(int n, Real offset) {
    NormalEquations eq;
    eq.matrix.Resize(n);
    eq.gradient.assign(static_cast<std::size_t>(n), 0.0L);
    for (int i = 1; i <= n; ++i) {
        eq.gradient[i] = offset + i;
        for (int j = i; j <= n; ++j) eq.matrix(i, j) = offset + 10 * i + j;
    }
    return eq;
}

TEST(DropEstimatedParameter, RemovesRowColumnAndEntriesEverywhereAndKeepsTheValue) {
    FitState s;
    s.Load(Values({1.0, 2.0, 3.0, 4.0}), Indices({1, 3, 4}));
    s.equations = Equations(3, 0);
    s.stepStart = Equations(3, 100);
    s.saved = Equations(3, 200);
    s.savedParameters = Values({0.5, 2.0, 2.5, 3.5});
    s.weights = Values({0.1, 0.3, 0.4});
    s.step = Values({-0.1, -0.3, -0.4});
    s.scaledSolution = Values({1, 3, 4});
    s.exponents = Indices({-1, -3, -4});
    s.parameters[3] = 3.25;  // moved by the step in progress

    DropEstimatedParameter(s, 2);  // parameter 3

    EXPECT_EQ(s.estimatedCount(), 2);
    EXPECT_EQ(s.estimated[1], 1);
    EXPECT_EQ(s.estimated[2], 4);
    EXPECT_EQ(s.parameters[3], 3.25);
    // The saved point keeps the parameter where it is now, so returning to it later
    // does not bring the removed parameter back to an older value.
    EXPECT_EQ(s.savedParameters[3], 3.25);
    EXPECT_EQ(s.savedParameters[1], 0.5);
    for (const NormalEquations* eq : {&s.equations, &s.stepStart, &s.saved}) {
        const Real o = eq->gradient[1] - 1;
        ASSERT_EQ(eq->matrix.size(), 2);
        EXPECT_EQ(eq->matrix(1, 1), o + 11);
        EXPECT_EQ(eq->matrix(1, 2), o + 13);
        EXPECT_EQ(eq->matrix(2, 2), o + 33);
        EXPECT_EQ(eq->gradient[2], o + 3);
    }
    EXPECT_EQ(s.weights[2], 0.4);
    EXPECT_EQ(s.step[2], -0.4);
    EXPECT_EQ(s.scaledSolution[2], 4);
    EXPECT_EQ(s.exponents[2], -4);
}

}  // namespace
}  // namespace vesk
