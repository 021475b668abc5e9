// Limits where models must agree with each other or with their plateau, including the
// folded products of huge exponentials and tiny error functions.
#include <gtest/gtest.h>

#include <cmath>

#include "ModelTestFixtures.h"
#include "models/ModelEvaluation.h"
#include "models/ModelRules.h"
#include "models/PrepareTrace.h"

namespace vesk {
namespace {

using namespace vesk::testing;

// With epsilon at its floor, terms such as (2/eps) exp(2 xi / eps) erfc(z) have factors
// like exp(12000), beyond even the long double range, while their product is of order
// one. Folded, far beyond the boundary every model gives its plateau c e^(-tau) plus base
// line (model M a slightly different plateau), with finite derivatives.
TEST(FoldedExponentials, HugeFactorsStayFinite) {
    const ModelContext context = TypicalContext();
    const TraceContext trace = TypicalTrace(3000);
    for (ModelKind kind :
         {ModelKind::N, ModelKind::R, ModelKind::C, ModelKind::M, ModelKind::O, ModelKind::D}) {
        SCOPED_TRACE(KindName(kind));
        ParameterVector p = TypicalParameters(kind);
        if (HasBottomAndSlope(kind)) {
            p.values[kBottomSlot] = 10.5;
            p.values[kSlopeSlot] = 0;
        }
        p.values[p.diffusionSlot] = 1e-12;  // epsilon far below every floor
        TraceState state;
        PrepareTrace(context, p, trace, state);
        for (double r : {7.5, 8.5, 9.44, 9.6}) {  // 2 xi / eps from 5400 to 25000 at the floor
            const ModelResult result = EvaluateWithDerivatives(context, p, trace, state, r);
            ASSERT_TRUE(std::isfinite(static_cast<double>(result.value))) << "r = " << r;
            for (int i = 1; i <= p.count; ++i)
                ASSERT_TRUE(std::isfinite(result.derivative[i])) << "r = " << r << " P" << i;
            const double t = static_cast<double>(PointTime(kind, context, trace, r));
            const double plateau = 0.8 * std::exp(-2 * p.values[2] * trace.omega2Rel * t) + 0.02;
            if (kind != ModelKind::M) {
                EXPECT_NEAR(static_cast<double>(result.value), plateau, 1e-12) << "r = " << r;
            }
            ASSERT_TRUE(std::isfinite(static_cast<double>(EvaluateGradient(context, p, trace, state, r))));
        }
    }
}

// Near the meniscus and far from the bottom, model C is model N with the same component.
TEST(ModelAgreement, FaxenIsTheSectorCellAwayFromTheBottom) {
    const ModelContext context = TypicalContext();
    const TraceContext trace = TypicalTrace(3000);
    ParameterVector n = TypicalParameters(ModelKind::N);
    ParameterVector c = TypicalParameters(ModelKind::C);
    TraceState sn, sc;
    PrepareTrace(context, n, trace, sn);
    PrepareTrace(context, c, trace, sc);
    for (double r : CellRadii(15, 5.905, 6.7)) {
        const Real vn = EvaluatePlotValue(context, n, trace, sn, r).value;
        const Real vc = EvaluatePlotValue(context, c, trace, sc, r).value;
        EXPECT_NEAR(static_cast<double>(vn), static_cast<double>(vc), 1e-14) << "r = " << r;
    }
}

// Without diffusion time, model R is model N with the meniscus term reduced to erfc(z1):
// the bottom terms are the same, and once the rest of the meniscus term has decayed
// (some ten boundary widths past the midpoint at 6.10 cm) the values agree.
TEST(ModelAgreement, SyntheticWithBottomMatchesTheSectorCellBeyondTheMeniscus) {
    ModelContext context = TypicalContext();
    context.diffusionTimeOffset = 0;
    const TraceContext trace = TypicalTrace(3000);
    ParameterVector n = TypicalParameters(ModelKind::N);
    ParameterVector r7 = TypicalParameters(ModelKind::R);
    TraceState sn, sr;
    PrepareTrace(context, n, trace, sn);
    PrepareTrace(context, r7, trace, sr);
    for (double r : CellRadii(15, 6.55, 7.19)) {
        const ModelResult vn = EvaluatePlotValue(context, n, trace, sn, r);
        const ModelResult vr = EvaluatePlotValue(context, r7, trace, sr, r);
        EXPECT_EQ(vn.bottomTerm[1], vr.bottomTerm[1]) << "r = " << r;
        EXPECT_NEAR(static_cast<double>(vn.value), static_cast<double>(vr.value), 1e-12) << "r = " << r;
    }
}

// Model M with k = 0 (g = 1): its first term is model S with k = 0 and no diffusion time,
// its second the meniscus term with m = 1 less its erfc(z1), that is model C less the
// boundary part of model R.
TEST(ModelAgreement, ConcentrationDependenceZero) {
    ModelContext context = TypicalContext();
    context.diffusionTimeOffset = 0;
    const TraceContext trace = TypicalTrace(3000);
    ParameterVector m = TypicalParameters(ModelKind::M);
    ParameterVector s = TypicalParameters(ModelKind::S);
    m.values[kConcentrationSlot] = 0;
    s.values[kConcentrationSlot] = 0;
    const ParameterVector c = TypicalParameters(ModelKind::C);
    const ParameterVector r7 = TypicalParameters(ModelKind::R);
    TraceState none, sr;
    PrepareTrace(context, r7, trace, sr);
    for (double r : CellRadii(15, 5.905, 6.8)) {
        const Real vm = EvaluatePlotValue(context, m, trace, none, r).value;
        const Real vs = EvaluatePlotValue(context, s, trace, none, r).value;
        const Real vc = EvaluatePlotValue(context, c, trace, none, r).value;
        const Real boundary = EvaluatePlotValue(context, r7, trace, sr, r).meniscusPart;
        const Real base = m.values[kBaseLineSlot];
        EXPECT_NEAR(static_cast<double>(vm - base), static_cast<double>((vs - base) + (vc - base) - boundary),
                    1e-13)
            << "r = " << r;
    }
}

// Model P evaluates every point at the start time, whatever the slit speed.
TEST(ModelAgreement, LnxTauIgnoresTheScanTime) {
    ModelContext slow = TypicalContext();
    ModelContext fast = slow;
    slow.slitFactor = 200;
    fast.slitFactor = 0;
    const TraceContext trace = TypicalTrace(3000);
    ParameterVector p = TypicalParameters(ModelKind::P);
    TraceState state;
    for (double r : CellRadii(9)) {
        EXPECT_EQ(EvaluateWithDerivatives(slow, p, trace, state, r).value,
                  EvaluateWithDerivatives(fast, p, trace, state, r).value);
    }
}

}  // namespace
}  // namespace vesk
