#pragma once
// Synthetic-boundary solutions: a boundary formed at rm at the start of the run.
// H (Fujita 2.162, Hiester and Vermeulen), P (Fujita 2.147, "lnx-tau"), S (Fujita 2.115,
// S = So (1 - c k)), and R (synthetic boundary with the bottom term of model N).
// tD is the time the boundary spread before the recorded time origin.
#include "common/Real.h"
#include "models/BoundaryTerms.h"
#include "models/ComponentTerms.h"

namespace vesk::formulas {

// Model H: V = c (E erfc(J) + U) / 2, E = e^(-2 W t), with e' = 2 D / W (no division by rm^2)
// and the exponential exp(-J^2) dropped beyond |J| > 1106.5.
inline constexpr Real kHiesterVermeulenGuard = 1106.5L;
template <class T>
ComponentTerms<T> HiesterVermeulenComponent(const ComponentInputs<T>& in, const PointInputs& pt) {
    using namespace modelmath;
    const T w = in.sigma * pt.q;
    const T ePrime = FloorAt(2 * in.D / w, pt.epsilonFloor);
    const T e = Exp(-2 * w * pt.t);
    const T f = Exp(2 * w * pt.tD);
    const T i = in.r * Sqrt(e);
    const T j = (in.rm - i) / Sqrt((f - e) * ePrime);
    const T n = Sqrt(in.rm) + Sqrt(i);
    const T gauss = std::fabs(Value(j)) > kHiesterVermeulenGuard ? T(0) : Exp(-j * j);
    const T u = Sqrt((f - e) * e * ePrime) * gauss / (Sqrt(kPi * i) * n);
    ComponentTerms<T> out;
    out.value = in.c * (e * Erfc(j, kHiesterVermeulenGuard) + u) / 2;
    out.epsilon = Value(ePrime);
    return out;
}

// Model P: V = (c/2) e^(-2 W t) erfc(m), m = (rm/2)(W t - ln(r/rm)) / sqrt(D (t + tD)).
template <class T>
ComponentTerms<T> LnxTauComponent(const ComponentInputs<T>& in, const PointInputs& pt) {
    using namespace modelmath;
    const T w = in.sigma * pt.q;
    const T m = (in.rm / 2) * (w * pt.t - Log(in.r / in.rm)) / Sqrt(in.D * (pt.t + pt.tD));
    ComponentTerms<T> out;
    out.value = in.c / 2 * Exp(-2 * w * pt.t) * Erfc(m);
    return out;
}

// Model S: the concentration-dependent boundary; tD enters h but not the square root
// of the numerator.
template <class T>
ComponentTerms<T> ConcentrationDependentSyntheticComponent(const ComponentInputs<T>& in,
                                                           const PointInputs& pt) {
    using namespace modelmath;
    const T& k = in.extra;
    const T w = in.sigma * pt.q;
    const T eps = FloorAt(2 * in.D / (w * in.rm * in.rm), pt.epsilonFloor);
    const T tau = 2 * w * pt.t;
    const T bigE = Exp(tau);
    const T halfE = Exp(tau / 2);
    const T h = Sqrt((Exp(tau * (1 + pt.tD / pt.t)) - 1) * eps);
    const T u0 = (eps / 4) * (halfE - 1 / halfE);
    const T v = in.r / in.rm;
    const T g = Sqrt(1 - k * (1 - Exp(-tau)));
    ComponentTerms<T> out;
    out.value = ConcentrationDependentTerm(in.c, g, Sqrt((bigE - 1) * eps / kPi), h, u0, halfE, v, bigE);
    out.epsilon = Value(eps);
    return out;
}

// Model R: V = (c/2) e^(-tau) (erfc(z1) + B), B the bottom term of model N.
template <class T>
ComponentTerms<T> SyntheticWithBottomComponent(const ComponentInputs<T>& in, const PointInputs& pt,
                                               const TraceConstants<T>& k) {
    using namespace modelmath;
    const T tau = 2 * k.w * pt.t;
    const T halfE = Exp(tau / 2);
    const T xi = in.r / in.rm - 1;
    const T z1 = (k.quarterEps * (1 / halfE - halfE) + halfE - xi - 1) /
                 Sqrt(k.eps * (Exp(tau * (1 + pt.tD / pt.t)) - 1));
    const T boundary = Erfc(z1);
    return WithBottomTerm(in, k, boundary, tau, halfE, xi);
}

// SyntheticWithBottomComponent with derivatives along the fit directions, its boundary and
// bottom term carried on the inner directions, as in SectorCellComponentOnFitDirections:
// the same value and derivatives. `innerK` is `k` on the inner directions.
template <class D>
ComponentTerms<Dual<kFitDirections, D>> SyntheticWithBottomComponentOnFitDirections(
    const ComponentInputs<Dual<kFitDirections, D>>& in, const PointInputs& pt,
    const TraceConstants<Dual<kFitDirections, D>>& k,
    const TraceConstants<Dual<kInnerDirections, D>>& innerK) {
    using namespace modelmath;
    using TI = Dual<kInnerDirections, D>;
    const InnerPoint<D> p = InnerPointOf(in, pt, k);
    const TI halfE = Exp(p.innerTau / 2);
    const TI z1 = (innerK.quarterEps * (1 / halfE - halfE) + halfE - p.xi - 1) /
                  Sqrt(innerK.eps * (Exp(p.innerTau * (1 + pt.tD / pt.t)) - 1));
    const TI boundary = Erfc(z1);
    const TI bottom = BottomTerm(p.r, InnerDirections(in.extra), p.innerTau, innerK);
    return CombinedWithBottom(k, FromInnerDirections(boundary), FromInnerDirections(bottom), p.tau,
                              Value(halfE), Value(p.xi));
}

}  // namespace vesk::formulas
