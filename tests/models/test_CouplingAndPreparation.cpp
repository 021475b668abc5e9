// Diffusion coefficients coupled to a molar mass or a friction ratio, and the per-trace
// preparation of the bottom corrections.
#include <gtest/gtest.h>

#include <cmath>

#include "ModelTestFixtures.h"
#include "models/BottomCorrection.h"
#include "models/DiffusionCoupling.h"
#include "models/ModelEvaluation.h"
#include "models/PrepareTrace.h"

namespace vesk {
namespace {

using namespace vesk::testing;

// Molar-mass mode: D = K sigma is written into the slot at every evaluation; friction
// mode: D = K / sqrt(sigma). The plot variant then reads the written value.
TEST(DiffusionCoupling, WritesTheCoupledValueBack) {
    const TraceContext trace = TypicalTrace();
    ModelContext context = TypicalContext();
    context.coupling[1] = {true, false, 5e-2};
    context.coupling[2] = {false, true, 2e-9};
    ParameterVector p = TypicalParameters(ModelKind::N, 2);
    p.values[7] = 1.0;  // stale values, replaced on evaluation
    p.values[10] = 1.0;
    TraceState state;
    PrepareTrace(context, p, trace, state);
    const ModelResult fit = EvaluateWithDerivatives(context, p, trace, state, 6.3);
    EXPECT_DOUBLE_EQ(p.values[7], 5e-2 * p.values[2]);
    EXPECT_DOUBLE_EQ(p.values[10], 2e-9 / std::sqrt(p.values[9]));
    const ModelResult plot = EvaluatePlotValue(context, p, trace, state, 6.3);
    EXPECT_NEAR(static_cast<double>(fit.value - plot.value), (6.3 - kMeniscus) * p.values[kSlopeSlot], 1e-15);

    ParameterVector q = TypicalParameters(ModelKind::N, 2);
    ApplyDiffusionCoupling(context, q);
    EXPECT_DOUBLE_EQ(q.values[7], 5e-2 * q.values[2]);
    EXPECT_DOUBLE_EQ(q.values[10], 2e-9 / std::sqrt(q.values[9]));
}

// The per-trace corrections use the coupled D, not a value left in the slot by the last
// evaluation at other parameters.
TEST(PrepareTrace, CorrectionsFromTheCurrentEpsilonOfEachComponent) {
    const TraceContext trace = TypicalTrace();
    ModelContext context = TypicalContext();
    context.coupling[2] = {true, false, 5e-2};
    ParameterVector p = TypicalParameters(ModelKind::N, 2);
    p.values[10] = 123.0;  // stale
    TraceState state;
    state.validityFound = true;
    PrepareTrace(context, p, trace, state);
    const double rm2q = kMeniscus * kMeniscus * trace.omega2Rel;
    const double eps1 = 2 * p.values[7] / (rm2q * p.values[2]);
    const double eps2 = 2 * 5e-2 / rm2q;
    EXPECT_NEAR(state.corrections[1].Y1, BottomCorrection1(eps1).value, 1e-12);
    EXPECT_NEAR(state.corrections[1].Y2d, BottomCorrection2(eps1).slope, 1e-9);
    EXPECT_NEAR(state.corrections[2].Y1d, BottomCorrection1(eps2).slope, 1e-9);
    EXPECT_NEAR(state.corrections[2].Y2, BottomCorrection2(eps2).value, 1e-12);
    EXPECT_TRUE(state.validityPending);
    EXPECT_FALSE(state.validityFound);
    EXPECT_EQ(state.previousRadius, -1e34L);

    ParameterVector c = TypicalParameters(ModelKind::C, 2);
    PrepareTrace(context, c, trace, state);
    EXPECT_EQ(state.corrections[1].Y1, 0.0);  // no bottom term in model C
    EXPECT_TRUE(state.validityPending);
}

}  // namespace
}  // namespace vesk
