/*
 * Evaluates a model at one radius by running the component formula per component and summing the
 * results. The fit variant seeds the parameters as dual variables, so one run yields value and
 * derivatives; the plot variant uses plain numbers, and the gradient variant duals whose single
 * direction is the radius. Fit and plot end in Finish, which adds the base line or returns the
 * partial traces. The corrections in TraceState must be ready beforehand; the fit variant also
 * updates its cached constants and its record of the previous point, so the points of a trace
 * share one state and their order matters.
 */
#include "models/ModelEvaluation.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "models/ComponentFormula.h"
#include "models/DiffusionCoupling.h"
#include "models/Dual.h"
#include "models/ModelRules.h"

namespace vesk {

namespace {

// Derivatives of a component in the fit variant along the directions FitDirection. They
// are carried in double beside the long double values; where an intermediate derivative
// leaves the double range (huge exponential factors that the folded forms hold in the
// values), the component is evaluated again with long double derivatives.
inline constexpr std::size_t kDirections = kFitDirections;
template <class Derivative>
using ParameterDual = Dual<kDirections, Derivative>;

template <class Derivative>
ComponentInputs<ParameterDual<Derivative>> VariableInputs(double c, double sigma, double d, Real rm,
                                                          Real extra, Real r) {
    using T = ParameterDual<Derivative>;
    // Each parameter gets derivative 1 along its own direction. The radius enters as a constant
    // with zero derivatives, so the result holds derivatives by the parameters only.
    return {T::Variable(c, kDirC),   T::Variable(sigma, kDirSigma), T::Variable(d, kDirD),
            T::Variable(rm, kDirRm), T::Variable(extra, kDirExtra), T(r)};
}

template <class Derivative>
ComponentTerms<ParameterDual<Derivative>> ComponentWithDerivatives(ModelKind kind, double c, double sigma,
                                                                   double d, Real rm, Real extra, Real r,
                                                                   const PointInputs& pt) {
    return formulas::EvaluateComponent(kind, VariableInputs<Derivative>(c, sigma, d, rm, extra, r), pt);
}

// Exact comparison on purpose: a cached constant may be reused only for identical inputs. A NaN
// correction is unequal to itself and so forces a refill.
bool SameCorrections(const BottomCorrections& a, const BottomCorrections& b) {
    return a.Y1 == b.Y1 && a.Y1d == b.Y1d && a.Y2 == b.Y2 && a.Y2d == b.Y2d;
}

// The same with double derivatives, for a model with trace constants taking them from
// `cached`, which holds those of the trace's first point and is filled again when the
// inputs differ from the ones it was computed from. The constants are the very values the
// formula computes at every point, so the results are those of ComponentWithDerivatives.
ComponentTerms<ParameterDual<double>> ComponentWithTraceConstants(ModelKind kind, double c, double sigma,
                                                                  double d, Real rm, Real extra, Real r,
                                                                  const PointInputs& pt,
                                                                  FitTraceConstants& cached) {
    const ComponentInputs<ParameterDual<double>> in = VariableInputs<double>(c, sigma, d, rm, extra, r);
    // Time and radius are not part of this key, so the cached constants must not depend on them.
    // An input added to ComponentTraceConstants has to be added here and to the assignments below,
    // or stale constants would be used.
    if (!cached.valid || cached.kind != kind || cached.c != c || cached.sigma != sigma || cached.d != d ||
        cached.rm != rm || cached.extra != extra || cached.q != pt.q ||
        !SameCorrections(cached.corrections, pt.corrections)) {
        cached.values = formulas::ComponentTraceConstants(kind, in, pt);
        cached.valid = true;
        cached.kind = kind;
        cached.c = c, cached.sigma = sigma, cached.d = d;
        cached.rm = rm, cached.extra = extra, cached.q = pt.q;
        cached.corrections = pt.corrections;
        // Derived from the values just stored, so both must be refreshed together.
        cached.innerValues = InnerDirections(cached.values);
    }
    return formulas::EvaluateComponentOnFitDirections(kind, in, pt, cached.values, cached.innerValues);
}

template <class Derivative>
bool AllFinite(const ParameterDual<Derivative>& x) {
    // Looks at the derivatives only; a value that is not finite does not trigger the long double
    // pass.
    for (const Derivative& v : x.d)
        if (!std::isfinite(v)) return false;
    return true;
}
using RadialDual = Dual<1>;

// The slot kBottomSlot serves two kinds of model: it holds the bottom or the concentration
// parameter, which model M reads as k from in.extra. Other kinds get 0 instead, and the fit
// variant adds no derivative to the slot.
bool UsesExtraSlot(ModelKind kind) { return HasBottomAndSlope(kind) || HasConcentrationParameter(kind); }

// Fills what the components of a point have in common. The corrections differ by component, so the
// callers set them inside their loops.
PointInputs MakePointInputs(const ModelContext& context, const ParameterVector& p, const TraceContext& trace,
                            Real r, ModelVariant variant) {
    PointInputs pt;
    pt.t = PointTime(p.kind, context, trace, r);
    pt.q = trace.omega2Rel;
    pt.tD = context.diffusionTimeOffset;
    pt.epsilonFloor = EpsilonFloor(p.kind, variant);
    return pt;
}

// Sums of the N and R terms over the components of one point.
struct TermSums {
    Real meniscus = 0, bottom = 0, meniscusPart = 0, bottomPart = 0;
    Real epsilon = 0, halfTauExp = 0, xi = 0;  // of the last component evaluated
};

template <class T>
void AddTerms(const ComponentTerms<T>& terms, int component, ModelResult& result, TermSums& sums) {
    result.meniscusTerm[component] = terms.meniscus;
    result.bottomTerm[component] = terms.bottom;
    sums.meniscus += terms.meniscus;
    sums.bottom += terms.bottom;
    sums.meniscusPart += terms.meniscusPart;
    sums.bottomPart += terms.bottomPart;
    sums.epsilon = terms.epsilon;
    sums.halfTauExp = terms.halfTauExp;
    sums.xi = terms.xi;
}

// The validity test of models N and R at one point, after all components (see TraceState).
void RunValidityTest(const ModelContext& context, int components, const ModelResult& result,
                     const TermSums& sums, TraceState& state, Real r) {
    // The test works on the sums over the components, so the stored terms of the previous point
    // are summed the same way.
    Real previousMeniscus = 0, previousBottom = 0;
    for (int j = 1; j <= components; ++j) {
        previousMeniscus += state.previousMeniscus[j];
        previousBottom += state.previousBottom[j];
    }
    if (state.validityPending) {
        // Keeps the ratio defined when neither sum changes: it is then kTiny / kTiny = 1, which
        // passes the growth limit. The constant needs the extended range of long double; as a
        // double it would be zero.
        constexpr Real kTiny = 1e-1000L;
        const Real growth =
            (sums.meniscus - previousMeniscus + kTiny) / (sums.bottom - previousBottom + kTiny);
        // The meniscus sum may grow by at most 1.0001 times the growth of the bottom sum: steps of
        // 2e-4 and 4e-4 give 0.5 and pass. The point must also be far enough out: with halfTauExp
        // = 1.05, xi has to exceed 0.05.
        if (growth <= 1.0001L && sums.xi > sums.halfTauExp - 1) {
            // Scales the slope of the bottom sum between two neighbouring points, whose radii must
            // differ. A step of 0.02 over 0.01 cm with epsilon 0.02 and scale 1 gives 2 * 0.21 *
            // 1.7 = 0.714. Clearing the pending flag makes the first point that qualifies decide
            // the trace.
            state.validityValue = (sums.bottom - previousBottom) * 0.21L / (r - state.previousRadius) *
                                  (35 * sums.epsilon + 1) / context.validityScale;
            state.validityFound = true;
            state.validityPending = false;
        }
    }
    // Must follow the test, which needs the terms of the point before. Without this step the next
    // differences would span more than one point.
    for (int j = 1; j <= components; ++j) {
        state.previousMeniscus[j] = result.meniscusTerm[j];
        state.previousBottom[j] = result.bottomTerm[j];
    }
    state.previousRadius = r;
}

// Base line, slope and the partial-trace mode, once the components are summed.
void Finish(const ModelContext& context, const ParameterVector& p, Real componentSum, const TermSums& sums,
            bool withSlope, Real r, ModelResult& result) {
    if (HasBottomAndSlope(p.kind) && context.partialTraces) {
        result.value = sums.meniscusPart;
        result.secondValue = sums.bottomPart;
    } else {
        result.value = componentSum + p.values[kBaseLineSlot];
        // The term vanishes at the reference radius; 0.5 cm beyond it, a slope of 0.02 adds 0.01.
        // The plot variant passes false and leaves it out.
        if (withSlope && HasBottomAndSlope(p.kind))
            result.value += (r - context.slopeReference) * p.values[kSlopeSlot];
    }
    result.meniscusPart = sums.meniscusPart;
    result.bottomPart = sums.bottomPart;
}

}  // namespace

ModelResult EvaluateWithDerivatives(const ModelContext& context, ParameterVector& p,
                                    const TraceContext& trace, TraceState& state, Real r) {
    const ModelKind kind = p.kind;
    const bool extraUsed = UsesExtraSlot(kind);
    const int components = ComponentCountFromParameters(kind, p.count);
    PointInputs pt = MakePointInputs(context, p, trace, r, ModelVariant::Fit);
    const Real rm = p.values[kMeniscusSlot];
    const Real extra = extraUsed ? p.values[kBottomSlot] : 0;

    ModelResult result;
    TermSums sums;
    Real componentSum = 0;
    for (int j = 1; j <= components; ++j) {
        const ComponentSlots slots = p.Slots(j);
        const ComponentCoupling& coupling = context.coupling[j];
        const double sigma = p.values[slots.svedberg];
        const double d = CoupledDiffusion(coupling, sigma, p.values[slots.diffusion]);
        // Only coupled slots are overwritten; a free D stays as the caller set it. The plot and
        // gradient variants read the stored value later.
        if (coupling.massGiven || coupling.frictionGiven) p.values[slots.diffusion] = d;
        pt.corrections = state.corrections[j];

        const double c = p.values[slots.amplitude];
        // Each component has its own cache entry, so components with different parameters do not
        // displace each other's constants from point to point.
        const ComponentTerms<ParameterDual<double>> terms =
            formulas::UsesTraceConstants(kind)
                ? ComponentWithTraceConstants(kind, c, sigma, d, rm, extra, r, pt, state.fitConstants[j])
                : ComponentWithDerivatives<double>(kind, c, sigma, d, rm, extra, r, pt);
        std::array<Real, kDirections> dv;
        if (AllFinite(terms.value)) {
            std::copy(terms.value.d.begin(), terms.value.d.end(), dv.begin());
        } else {
            // Only the derivatives are taken from this second run. The value of the first is kept,
            // as it is computed in long double whichever derivative type is used.
            dv = ComponentWithDerivatives<Real>(kind, c, sigma, d, rm, extra, r, pt).value.d;
        }
        componentSum += terms.value.v;
        result.derivative[slots.amplitude] = static_cast<double>(dv[kDirC]);
        // Total derivative by sigma: a coupled D moves with sigma, so its share is added. With D =
        // 2 sigma this is dV/dsigma + 2 dV/dD; for a free D the added slope is 0.
        result.derivative[slots.svedberg] =
            static_cast<double>(dv[kDirSigma] + DiffusionSlopeBySvedberg(coupling, sigma, d) * dv[kDirD]);
        result.derivative[slots.diffusion] = static_cast<double>(dv[kDirD]);
        // The meniscus and the extra parameter are shared by the components, so their derivatives
        // accumulate, whereas the three slots above belong to one component and are assigned.
        result.derivative[kMeniscusSlot] += static_cast<double>(dv[kDirRm]);
        if (extraUsed) result.derivative[kBottomSlot] += static_cast<double>(dv[kDirExtra]);
        AddTerms(terms, j, result, sums);
    }
    result.derivative[kBaseLineSlot] = 1;
    if (HasBottomAndSlope(kind)) {
        result.derivative[kSlopeSlot] = static_cast<double>(r - context.slopeReference);
        // Runs after the loop because it needs the terms of all components, and it overwrites the
        // previous point's record in the state.
        RunValidityTest(context, components, result, sums, state, r);
    }
    Finish(context, p, componentSum, sums, true, r, result);
    return result;
}

namespace {

// The inputs of component `slots` with the parameters as constants and the radius as
// given (a plain value for the plot variant, a variable for the gradient variant).
template <class T>
ComponentInputs<T> ConstantInputs(const ParameterVector& p, const ComponentSlots& slots, Real extra,
                                  const T& r) {
    return ComponentInputs<T>{T(p.values[slots.amplitude]),
                              T(p.values[slots.svedberg]),
                              T(p.values[slots.diffusion]),
                              T(p.values[kMeniscusSlot]),
                              T(extra),
                              r};
}

}  // namespace

ModelResult EvaluatePlotValue(const ModelContext& context, const ParameterVector& p,
                              const TraceContext& trace, const TraceState& state, Real r) {
    const ModelKind kind = p.kind;
    const int components = ComponentCountFromParameters(kind, p.count);
    PointInputs pt = MakePointInputs(context, p, trace, r, ModelVariant::Plot);
    const Real extra = UsesExtraSlot(kind) ? p.values[kBottomSlot] : 0;

    ModelResult result;
    TermSums sums;
    Real componentSum = 0;
    for (int j = 1; j <= components; ++j) {
        const ComponentSlots slots = p.Slots(j);
        // The state is const here: the corrections are read, but the validity test is not run and
        // its record of the previous point stays untouched.
        pt.corrections = state.corrections[j];
        const ComponentInputs<Real> in = ConstantInputs<Real>(p, slots, extra, r);
        const ComponentTerms<Real> terms = formulas::EvaluateComponent(kind, in, pt);
        componentSum += terms.value;
        AddTerms(terms, j, result, sums);
    }
    Finish(context, p, componentSum, sums, false, r, result);
    return result;
}

Real EvaluateGradient(const ModelContext& context, const ParameterVector& p, const TraceContext& trace,
                      const TraceState& state, Real r) {
    const ModelKind kind = p.kind;
    const int components = ComponentCountFromParameters(kind, p.count);
    // Takes the radius as a plain number, so the time in pt carries no derivative. That is what
    // holds the time fixed in the gradient.
    PointInputs pt = MakePointInputs(context, p, trace, r, ModelVariant::Gradient);
    const Real extra = UsesExtraSlot(kind) ? p.values[kBottomSlot] : 0;

    Real gradient = 0;
    for (int j = 1; j <= components; ++j) {
        const ComponentSlots slots = p.Slots(j);
        pt.corrections = state.corrections[j];
        // Only the radius is a variable, with derivative 1 along direction 0; the parameters
        // become constants with derivative 0. Hence d[0] of the result is dc/dr of the component.
        const ComponentInputs<RadialDual> in = ConstantInputs(p, slots, extra, RadialDual::Variable(r, 0));
        gradient += formulas::EvaluateComponent(kind, in, pt).value.d[0];
    }
    return gradient;
}

}  // namespace vesk
