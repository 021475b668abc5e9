#pragma once
// Faxen-type solutions for a boundary leaving the meniscus of an infinitely long sector
// cell: C (the meniscus term of model N), M (with S = So (1 - c k)), O (Holladay 1979)
// and D (Philo 1997). One component each; model C sums up to four of them.
#include "common/Real.h"
#include "models/BoundaryTerms.h"
#include "models/ComponentTerms.h"

namespace vesk::formulas {

// Model C: V = (c/2) e^(-tau) M.
template <class T>
ComponentTerms<T> FaxenComponent(const ComponentInputs<T>& in, const PointInputs& pt,
                                 const TraceConstants<T>& k) {
    using namespace modelmath;
    const T tau = 2 * k.w * pt.t;
    const T xi = in.r / in.rm - 1;
    ComponentTerms<T> out;
    out.value = k.halfC * Exp(-tau) * MeniscusTerm(xi, Exp(tau / 2), Exp(tau), k);
    out.epsilon = Value(k.eps);
    return out;
}

// FaxenComponent with derivatives along the fit directions, its meniscus term carried on
// the inner directions, as in SectorCellComponentOnFitDirections: the same value and
// derivatives. `innerK` is `k` on the inner directions.
template <class D>
ComponentTerms<Dual<kFitDirections, D>> FaxenComponentOnFitDirections(
    const ComponentInputs<Dual<kFitDirections, D>>& in, const PointInputs& pt,
    const TraceConstants<Dual<kFitDirections, D>>& k,
    const TraceConstants<Dual<kInnerDirections, D>>& innerK) {
    using namespace modelmath;
    using T = Dual<kFitDirections, D>;
    const InnerPoint<D> p = InnerPointOf(in, pt, k);
    ComponentTerms<T> out;
    out.value = k.halfC * Exp(-p.tau) *
                FromInnerDirections(MeniscusTerm(p.xi, Exp(p.innerTau / 2), Exp(p.innerTau), innerK));
    out.epsilon = Value(k.eps);
    return out;
}

// Model M: V = T1 + T2, T1 the concentration-dependent boundary, T2 the remaining part
// of the meniscus term with the argument scaled by m = 1 + 0.475 k.
template <class T>
ComponentTerms<T> ConcentrationDependentFaxenComponent(const ComponentInputs<T>& in, const PointInputs& pt) {
    using namespace modelmath;
    const T& k = in.extra;
    const T w = in.sigma * pt.q;
    const T eps = FloorAt(2 * in.D / (w * in.rm * in.rm), pt.epsilonFloor);
    const T tau = 2 * w * pt.t;
    const T bigE = Exp(tau);
    const T halfE = Exp(tau / 2);
    const T xi = in.r / in.rm - 1;

    const T wm = bigE - 1;
    const T h = Sqrt(wm * eps);
    const T u0 = (eps / 4) * (halfE - 1 / halfE);
    const T v = in.r / in.rm;
    const T g = Sqrt(1 - k * (1 - Exp(-tau)));
    const T first = ConcentrationDependentTerm(in.c, g, Sqrt(wm * eps / kPi), h, u0, halfE, v, bigE);

    const T m = 1 + 0.475L * k;
    const T l2 = 2 * m * xi;
    const T u = 2 * (halfE - 1);
    const T b = 1 / (2 * Sqrt(u * eps));
    const T k1 = 1 - eps / 2;
    const T k2 = 1 + eps / 2;
    const T p2 = b * (l2 + k1 * u);
    const T r2 = b * (l2 + k2 * u);
    const T second =
        in.c / 2 * Exp(-tau) * Exp(k * tau) *
        (k2 * (2 / eps) * ExpErfc((l2 + (eps / 2) * u) / eps, r2) - (2 / eps) * ExpErfc(l2 * k1 / eps, p2));

    ComponentTerms<T> out;
    out.value = first + second;
    out.epsilon = Value(eps);
    return out;
}

// Model O (Holladay 1979): V = (c/2) e^(-tau) F.
template <class T>
ComponentTerms<T> HolladayComponent(const ComponentInputs<T>& in, const PointInputs& pt) {
    using namespace modelmath;
    const T w = in.sigma * pt.q;
    const T eps = FloorAt(2 * in.D / (w * in.rm * in.rm), pt.epsilonFloor);
    const T tau = 2 * w * pt.t;
    const T ratio = in.r / in.rm;
    const T v = ratio * ratio - 1;
    const T bb = (Exp(tau) - 1) / tau;
    const T dlt = bb - eps;
    const T g = 2 * Sqrt(tau * bb * eps);
    const T za = (tau * dlt - v) / g;
    const T zb = (v + tau * dlt) / g;
    const T zc = (v + tau * (bb + eps)) / g;
    const T f =
        Erfc(za) -
        (bb * ExpErfc(v * dlt / (bb * eps), zb) - (bb + eps) * ExpErfc((v + tau * eps) / eps, zc)) / eps;
    ComponentTerms<T> out;
    out.value = in.c / 2 * Exp(-tau) * f;
    out.epsilon = Value(eps);
    return out;
}

// Model D (Philo 1997).
template <class T>
ComponentTerms<T> PhiloComponent(const ComponentInputs<T>& in, const PointInputs& pt) {
    using namespace modelmath;
    const T w = in.sigma * pt.q;
    const T eps = FloorAt(2 * in.D / (w * in.rm * in.rm), pt.epsilonFloor);
    const T tau = 2 * w * pt.t;
    const T l = 2 * Log(in.r / in.rm);
    const T a = in.rm / (4 * Sqrt(in.D * pt.t));
    const T e = a * (tau - l);
    const T f = e * (1 + 0.2487L * tau);
    const T g = a * (l + tau);
    // exp(l/eps) erfc(G), its folded exponential dropped when |G^2 - l/eps| > 11356.
    const T q = ExpErfc(l / eps, g, 11356);
    const T tl = tau - l;
    const T bracket =
        Erfc(f) - kTwoOverSqrtPi * Sqrt(tau / eps) * Exp(-e * e - tl * tl / 2) + (1 + (l + tau) / eps) * q;
    ComponentTerms<T> out;
    out.value = in.c / 2 * Exp(-tau) * bracket;
    out.epsilon = Value(eps);
    return out;
}

}  // namespace vesk::formulas
