// The validity test of models N and R: once per trace, folded over a pass.
#include <gtest/gtest.h>

#include <cmath>

#include "ModelTestFixtures.h"
#include "models/ModelEvaluation.h"
#include "models/PrepareTrace.h"

namespace vesk {
namespace {

using namespace vesk::testing;

// It fires once per trace, at the first point beyond the boundary midpoint where the
// meniscus terms grow no faster than the bottom terms, with a small value for a trace
// whose boundaries are well apart and a larger one when the bottom comes close.
TEST(ValidityTest, FiresOncePerTrace) {
    const ModelContext context = TypicalContext();
    for (ModelKind kind : {ModelKind::N, ModelKind::R}) {
        SCOPED_TRACE(KindName(kind));
        Real previous = -1;
        for (double t0 : {3000.0, 8000.0, 15000.0}) {
            ParameterVector p = TypicalParameters(kind);
            const TraceContext trace = TypicalTrace(t0);
            TraceState state;
            PrepareTrace(context, p, trace, state);
            int fired = 0;
            Real value = 0;
            for (double r : FineRadii(5.905, 7.195)) {
                const bool before = state.validityPending;
                EvaluateWithDerivatives(context, p, trace, state, r);
                if (before && !state.validityPending) {
                    ++fired, value = state.validityValue;
                    const double midpoint = kMeniscus * std::exp(p.values[2] * trace.omega2Rel * t0);
                    EXPECT_GT(r, midpoint);
                }
                EXPECT_EQ(state.previousRadius, static_cast<Real>(r));
            }
            EXPECT_EQ(fired, 1);
            EXPECT_TRUE(state.validityFound);
            EXPECT_EQ(state.validityValue, value);
            EXPECT_GT(value, previous);  // grows as the bottom comes closer
            previous = value;
        }
    }
}

// A trace that never crosses the boundary midpoint leaves the pass maximum unchanged.
TEST(ValidityTest, TraceInsideTheBoundaryNeverFires) {
    const ModelContext context = TypicalContext();
    ParameterVector p = TypicalParameters(ModelKind::N);
    const TraceContext trace = TypicalTrace(3000);
    TraceState state;
    PrepareTrace(context, p, trace, state);
    for (double r : FineRadii(5.905, 6.05)) EvaluateWithDerivatives(context, p, trace, state, r);
    EXPECT_FALSE(state.validityFound);
    ValidityResult pass;
    pass.maximum = 0.25;
    pass.traceNumber = 3;
    pass.Fold(state, 9);
    EXPECT_EQ(pass.maximum, 0.25L);
    EXPECT_EQ(pass.traceNumber, 3);
}

// The pass keeps the largest value; the trace number only when that value is at most 1.
TEST(ValidityTest, PassKeepsTheLargestValue) {
    auto traceWith = [](Real value) {
        TraceState s;
        s.validityFound = true;
        s.validityValue = value;
        return s;
    };
    ValidityResult pass;
    pass.Fold(traceWith(0.2L), 1);
    pass.Fold(traceWith(0.1L), 2);  // smaller: ignored
    EXPECT_EQ(pass.maximum, 0.2L);
    EXPECT_EQ(pass.traceNumber, 1);
    pass.Fold(traceWith(0.7L), 3);
    EXPECT_EQ(pass.traceNumber, 3);
    pass.Fold(traceWith(1.5L), 4);  // above 1: becomes the maximum, the number stays
    EXPECT_EQ(pass.maximum, 1.5L);
    EXPECT_EQ(pass.traceNumber, 3);
    pass.Fold(TraceState{}, 5);  // no test result in that trace
    EXPECT_EQ(pass.maximum, 1.5L);
    pass.Clear();
    EXPECT_EQ(pass.maximum, 0);
    EXPECT_EQ(pass.traceNumber, 0);
}

}  // namespace
}  // namespace vesk
