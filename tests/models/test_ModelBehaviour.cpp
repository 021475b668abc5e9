// Rules of the evaluation variants: epsilon floors, time of a point, components and
// slots, base line and slope, partial traces, couplings, the per-trace preparation,
// the validity test and the input check.
#include <gtest/gtest.h>

#include <cmath>

#include "ModelTestFixtures.h"
#include "models/BottomCorrection.h"
#include "models/DiffusionCoupling.h"
#include "models/ModelCurve.h"
#include "models/ModelEvaluation.h"
#include "models/ModelInputCheck.h"
#include "models/ModelRules.h"
#include "models/PrepareTrace.h"
#include "models/ScaledErfc.h"

namespace vesk {
namespace {

using namespace vesk::testing;

// ---------------------------------------------------------------- epsilon floors

struct FloorRow {
    ModelKind kind;
    double fit, plot, gradient;  // the floor of each variant, 0 for none
};

// The floors of every model and variant.
const FloorRow kFloors[] = {
    {ModelKind::N, 1e-4, 5e-5, 0},    {ModelKind::R, 5e-5, 5e-5, 0},    {ModelKind::C, 5e-5, 5e-5, 5e-5},
    {ModelKind::M, 5e-5, 5e-5, 5e-5}, {ModelKind::S, 5e-5, 5e-5, 5e-5}, {ModelKind::O, 5e-5, 0, 0},
    {ModelKind::D, 5e-5, 0, 0},       {ModelKind::H, 5e-5, 0, 0},
};

// Sets D of component 1 so that epsilon (H: e') takes the given value.
void SetEpsilon(ParameterVector& p, const TraceContext& trace, double eps) {
    const double w = p.values[kSvedbergSlot] * trace.omega2Rel;
    const double rm2 = p.kind == ModelKind::H ? 1.0 : kMeniscus * kMeniscus;
    p.values[p.diffusionSlot] = eps * w * rm2 / 2;
}

Real EvaluateVariant(ModelVariant variant, const ModelContext& c, ParameterVector& p, const TraceContext& t,
                     const TraceState& s, double r) {
    TraceState state = s;
    switch (variant) {
        case ModelVariant::Fit:
            return EvaluateWithDerivatives(c, p, t, state, r).value;
        case ModelVariant::Plot:
            return EvaluatePlotValue(c, p, t, state, r).value;
        case ModelVariant::Gradient:
            return EvaluateGradient(c, p, t, state, r);
    }
    return 0;
}

// Below its floor epsilon is evaluated as the floor: two values of epsilon under the floor
// give the same result as the floor itself; without a floor they differ. The bottom
// corrections (computed from the unfloored epsilon) are held fixed.
TEST(EpsilonFloor, AppliesPerModelAndVariant) {
    const ModelContext context = TypicalContext();
    const TraceContext trace = TypicalTrace();
    for (const FloorRow& row : kFloors) {
        const std::pair<ModelVariant, double> variants[] = {
            {ModelVariant::Fit, row.fit}, {ModelVariant::Plot, row.plot}, {ModelVariant::Gradient, row.gradient}};
        for (auto [variant, floor] : variants) {
            SCOPED_TRACE(std::string(1, ModelLetter(row.kind)) + " variant " +
                         std::to_string(static_cast<int>(variant)));
            EXPECT_EQ(static_cast<double>(EpsilonFloor(row.kind, variant)), floor);
            ParameterVector p = TypicalParameters(row.kind);
            TraceState state;
            PrepareTrace(context, p, trace, state);
            auto at = [&](double eps, double r) {
                SetEpsilon(p, trace, eps);
                return EvaluateVariant(variant, context, p, trace, state, r);
            };
            const double probe = floor > 0 ? floor : 1e-4;
            bool differsBelow = false, differsAbove = false;
            for (double r : CellRadii(30, 5.95, 6.6)) {
                const Real a = at(0.4 * probe, r), b = at(0.8 * probe, r);
                differsBelow |= a != b;
                differsAbove |= at(2 * probe, r) != at(3 * probe, r);
                // Model D uses D also outside epsilon, so there only epsilon is floored.
                if (floor > 0 && row.kind != ModelKind::D) {
                    EXPECT_EQ(a, at(floor, r)) << "r = " << r;
                    EXPECT_EQ(b, at(floor, r)) << "r = " << r;
                }
            }
            EXPECT_EQ(differsBelow, floor == 0 || row.kind == ModelKind::D);
            EXPECT_TRUE(differsAbove);
        }
    }
}

// ---------------------------------------------------------------- time of a point

// The time rule: P evaluates every point at the trace's start time; O corrects with
// (r - 5 - 0.0001 r1) k; the others with (r - r1) k. A corrected trace equals an
// uncorrected one started at the point's time.
TEST(PointTime, FollowsTheModelsRule) {
    const ModelContext context = TypicalContext();  // slit factor 40 s/cm
    ModelContext noSlit = context;
    noSlit.slitFactor = 0;
    const TraceContext trace = TypicalTrace();
    for (ModelKind kind : kAllModelKinds) {
        SCOPED_TRACE(KindName(kind));
        const ParameterVector p = TypicalParameters(kind);
        for (double r : CellRadii(7)) {
            double expectedTime = trace.scanStartTime + (r - trace.firstRadius) * 40;
            if (kind == ModelKind::P) expectedTime = trace.scanStartTime;
            if (kind == ModelKind::O) expectedTime = trace.scanStartTime + (r - 5 - 0.0001 * trace.firstRadius) * 40;
            TraceContext atPoint = trace;
            atPoint.scanStartTime = expectedTime;
            TraceState s1, s2;
            PrepareTrace(context, p, trace, s1);
            PrepareTrace(noSlit, p, atPoint, s2);
            const Real withSlit = EvaluatePlotValue(context, p, trace, s1, r).value;
            const Real atTime = EvaluatePlotValue(noSlit, p, atPoint, s2, r).value;
            EXPECT_NEAR(static_cast<double>(withSlit), static_cast<double>(atTime), 1e-13) << "r = " << r;
        }
    }
    // Model O: no correction at r = 5 + 0.0001 r1 (there the point time is t0).
    const double r0 = 5 + 0.0001 * trace.firstRadius;
    EXPECT_NEAR(static_cast<double>(PointTime(ModelKind::O, context, trace, r0)), trace.scanStartTime, 1e-9);
}

// ---------------------------------------------------------------- components and slots

// A two-component model is the sum of its components evaluated one by one; base line and
// slope enter once; each component's derivatives land in its own slots.
TEST(Components, AddAndOwnTheirSlots) {
    for (ModelKind kind : {ModelKind::N, ModelKind::C}) {
        SCOPED_TRACE(KindName(kind));
        const ModelContext context = TypicalContext();
        const TraceContext trace = TypicalTrace();
        ParameterVector two = TypicalParameters(kind, 2);
        ParameterVector first = TypicalParameters(kind, 1);
        ParameterVector second = TypicalParameters(kind, 1);
        const ComponentSlots s2 = two.Slots(2);
        second.values[kAmplitudeSlot] = two.values[s2.amplitude];
        second.values[kSvedbergSlot] = two.values[s2.svedberg];
        second.values[second.diffusionSlot] = two.values[s2.diffusion];
        TraceState st2, stA, stB;
        PrepareTrace(context, two, trace, st2);
        PrepareTrace(context, first, trace, stA);
        PrepareTrace(context, second, trace, stB);
        for (double r : CellRadii(9)) {
            const ModelResult both = EvaluateWithDerivatives(context, two, trace, st2, r);
            const ModelResult a = EvaluateWithDerivatives(context, first, trace, stA, r);
            const ModelResult b = EvaluateWithDerivatives(context, second, trace, stB, r);
            const Real shared = first.values[kBaseLineSlot] +
                                (HasBottomAndSlope(kind) ? (r - kMeniscus) * first.values[kSlopeSlot] : 0);
            EXPECT_NEAR(static_cast<double>(both.value), static_cast<double>(a.value + b.value - shared), 1e-15);
            EXPECT_DOUBLE_EQ(both.derivative[s2.amplitude], b.derivative[kAmplitudeSlot]);
            EXPECT_DOUBLE_EQ(both.derivative[s2.svedberg], b.derivative[kSvedbergSlot]);
            EXPECT_DOUBLE_EQ(both.derivative[s2.diffusion], b.derivative[second.diffusionSlot]);
            EXPECT_NEAR(both.derivative[kMeniscusSlot], a.derivative[kMeniscusSlot] + b.derivative[kMeniscusSlot],
                        1e-12 * std::fabs(a.derivative[kMeniscusSlot]) + 1e-12);
            EXPECT_EQ(both.derivative[kBaseLineSlot], 1.0);
        }
    }
}

// Fit variant of N and R: + (r - rref) slope with derivative r - rref; the plot variant
// leaves the slope out.
TEST(SlopeCorrection, InFitVariantOnly) {
    for (ModelKind kind : {ModelKind::N, ModelKind::R}) {
        const ModelContext context = TypicalContext();
        const TraceContext trace = TypicalTrace();
        ParameterVector p = TypicalParameters(kind);
        TraceState state;
        PrepareTrace(context, p, trace, state);
        const double r = 6.7;
        const ModelResult fit = EvaluateWithDerivatives(context, p, trace, state, r);
        const ModelResult plot = EvaluatePlotValue(context, p, trace, state, r);
        EXPECT_NEAR(static_cast<double>(fit.value - plot.value), (r - kMeniscus) * p.values[kSlopeSlot], 1e-15);
        EXPECT_DOUBLE_EQ(fit.derivative[kSlopeSlot], r - kMeniscus);
    }
}

// ---------------------------------------------------------------- partial traces

// The two partial traces add up to the full value less base line and slope.
TEST(PartialTraces, AddUpToTheModelWithoutBaseLineAndSlope) {
    for (auto [kind, nc] : {std::pair{ModelKind::N, 2}, std::pair{ModelKind::R, 1}}) {
        SCOPED_TRACE(KindName(kind));
        ModelContext context = TypicalContext();
        ModelContext partial = context;
        partial.partialTraces = true;
        const TraceContext trace = TypicalTrace(8000);
        ParameterVector p = TypicalParameters(kind, nc);
        TraceState state;
        PrepareTrace(context, p, trace, state);
        for (double r : CellRadii(9)) {
            TraceState s1 = state, s2 = state;
            const ModelResult full = EvaluateWithDerivatives(context, p, trace, s1, r);
            const ModelResult parts = EvaluateWithDerivatives(partial, p, trace, s2, r);
            const Real expected = full.value - p.values[kBaseLineSlot] - (r - kMeniscus) * p.values[kSlopeSlot];
            EXPECT_NEAR(static_cast<double>(parts.value + parts.secondValue), static_cast<double>(expected), 1e-15);
            EXPECT_GT(parts.value, 0);
            const ModelResult plotParts = EvaluatePlotValue(partial, p, trace, state, r);
            const ModelResult plotFull = EvaluatePlotValue(context, p, trace, state, r);
            EXPECT_NEAR(static_cast<double>(plotParts.value + plotParts.secondValue),
                        static_cast<double>(plotFull.value - p.values[kBaseLineSlot]), 1e-15);
        }
    }
}

// ---------------------------------------------------------------- couplings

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

// ---------------------------------------------------------------- validity test

std::vector<double> FineRadii(double from, double to) {
    std::vector<double> r;
    for (double x = from; x < to; x += 0.002) r.push_back(x);
    return r;
}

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

// ---------------------------------------------------------------- folded exponentials

// With epsilon at its floor, terms such as (2/eps) exp(2 xi / eps) erfc(z) have factors
// like exp(12000), beyond even the long double range, while their product is of order
// one. Folded, far beyond the boundary every model gives its plateau c e^(-tau) plus base
// line (model M a slightly different plateau), with finite derivatives.
TEST(FoldedExponentials, HugeFactorsStayFinite) {
    const ModelContext context = TypicalContext();
    const TraceContext trace = TypicalTrace(3000);
    for (ModelKind kind : {ModelKind::N, ModelKind::R, ModelKind::C, ModelKind::M, ModelKind::O, ModelKind::D}) {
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
            for (int i = 1; i <= p.count; ++i) ASSERT_TRUE(std::isfinite(result.derivative[i])) << "r = " << r << " P" << i;
            const double t = static_cast<double>(PointTime(kind, context, trace, r));
            const double plateau = 0.8 * std::exp(-2 * p.values[2] * trace.omega2Rel * t) + 0.02;
            if (kind != ModelKind::M) {
                EXPECT_NEAR(static_cast<double>(result.value), plateau, 1e-12) << "r = " << r;
            }
            ASSERT_TRUE(std::isfinite(static_cast<double>(EvaluateGradient(context, p, trace, state, r))));
        }
    }
}

// ---------------------------------------------------------------- models that agree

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
        EXPECT_NEAR(static_cast<double>(vm - base), static_cast<double>((vs - base) + (vc - base) - boundary), 1e-13)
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

// ---------------------------------------------------------------- curves

// The grid functions evaluate each radius as a pass over the trace does: prepared once,
// points in order, the validity test folded at the end.
TEST(ModelCurves, EvaluateTheGridAsAPassDoes) {
    const ModelContext context = TypicalContext();
    const TraceContext trace = TypicalTrace(8000);  // the last component's midpoint lies in the cell
    const std::vector<double> radii = FineRadii(5.905, 7.195);
    ParameterVector p = TypicalParameters(ModelKind::N, 2);
    ValidityResult validity;
    const std::vector<ModelResult> fit = FitCurve(context, p, trace, radii, &validity);
    const std::vector<Real> plot = PlotCurve(context, p, trace, radii);
    const std::vector<Real> gradient = GradientCurve(context, p, trace, radii);
    ASSERT_EQ(fit.size(), radii.size());
    ASSERT_EQ(plot.size(), radii.size());
    ASSERT_EQ(gradient.size(), radii.size());

    TraceState state;
    PrepareTrace(context, p, trace, state);
    for (std::size_t k = 0; k < radii.size(); ++k) {
        const ModelResult one = EvaluateWithDerivatives(context, p, trace, state, radii[k]);
        ASSERT_EQ(fit[k].value, one.value);
        ASSERT_EQ(fit[k].derivative[9], one.derivative[9]);
        ASSERT_EQ(plot[k], EvaluatePlotValue(context, p, trace, state, radii[k]).value);
        ASSERT_EQ(gradient[k], EvaluateGradient(context, p, trace, state, radii[k]));
    }
    ValidityResult expected;
    expected.Fold(state, trace.traceNumber);
    EXPECT_GT(expected.maximum, 0);
    EXPECT_EQ(validity.maximum, expected.maximum);
    EXPECT_EQ(validity.traceNumber, trace.traceNumber);
}

// ---------------------------------------------------------------- input check

TEST(ModelInputProblem, NamesTheFirstProblem) {
    const ModelContext context = TypicalContext();
    const TraceContext trace = TypicalTrace();
    EXPECT_EQ(ModelInputProblem(context, TypicalParameters(ModelKind::N, 2), trace), "");
    struct Row {
        ModelKind kind;
        int slot;
        double value;
        const char* message;
    };
    const Row rows[] = {
        {ModelKind::C, 4, 0.0, "the meniscus radius must be positive"},
        {ModelKind::N, 5, 5.8, "the bottom radius must lie beyond the meniscus radius"},
        {ModelKind::N, 9, -1e-6, "the Svedberg coefficient of component 2 must be positive"},
        {ModelKind::H, 5, 0.0, "the diffusion coefficient of component 1 must be positive"},
        {ModelKind::O, 2, NAN, "the Svedberg coefficient of component 1 must be positive"},
    };
    for (const Row& row : rows) {
        ParameterVector p = TypicalParameters(row.kind, row.kind == ModelKind::N ? 2 : 1);
        p.values[row.slot] = row.value;
        EXPECT_EQ(ModelInputProblem(context, p, trace), row.message);
    }
    TraceContext early = trace;
    early.scanStartTime = 0;
    EXPECT_EQ(ModelInputProblem(context, TypicalParameters(ModelKind::S), early),
              "the start time of the trace must be positive");
    ParameterVector odd = TypicalParameters(ModelKind::N);
    odd.count = 9;
    EXPECT_EQ(ModelInputProblem(context, odd, trace), "model N has no layout with 9 parameters");
}

}  // namespace
}  // namespace vesk
