#pragma once
// Model N: the whole-boundary solution of a standard sector cell (Korvel and Dunmer
// 2001), one component: V = (c/2) e^(-tau) (M + B) with the meniscus term M and the
// bottom term B, tau = 2 sigma q t, epsilon = 2 D / (sigma q rm^2).
#include "models/BoundaryTerms.h"
#include "models/ComponentTerms.h"

namespace vesk::formulas {

template <class T>
ComponentTerms<T> SectorCellComponent(const ComponentInputs<T>& in, const PointInputs& pt,
                                      const TraceConstants<T>& k) {
    using namespace modelmath;
    const T tau = 2 * k.w * pt.t;
    const T bigE = Exp(tau);
    const T halfE = Exp(tau / 2);
    const T xi = in.r / in.rm - 1;
    const T meniscus = MeniscusTerm(xi, halfE, bigE, k);
    return WithBottomTerm(in, k, meniscus, tau, halfE, xi);
}

// SectorCellComponent with derivatives along the fit directions (c, sigma, D, rm, rb), its
// meniscus and bottom terms carried on the inner directions (sigma, D, rm, rb; see
// InnerDirections): the derivatives along c are zero in every operation of those terms.
// The operations are those of SectorCellComponent, so the value and the derivatives are
// the same. Where a term's derivative along c would leave the floating range (a zero times
// an infinite factor), the same value factor multiplies the other directions, so a
// non-finite result stays non-finite. `innerK` is `k` on the inner directions.
template <class D>
ComponentTerms<Dual<kFitDirections, D>> SectorCellComponentOnFitDirections(
    const ComponentInputs<Dual<kFitDirections, D>>& in, const PointInputs& pt,
    const TraceConstants<Dual<kFitDirections, D>>& k,
    const TraceConstants<Dual<kInnerDirections, D>>& innerK) {
    using namespace modelmath;
    using TI = Dual<kInnerDirections, D>;
    const InnerPoint<D> p = InnerPointOf(in, pt, k);
    const TI bigE = Exp(p.innerTau);
    const TI halfE = Exp(p.innerTau / 2);
    const TI meniscus = MeniscusTerm(p.xi, halfE, bigE, innerK);
    const TI bottom = BottomTerm(p.r, InnerDirections(in.extra), p.innerTau, innerK);
    return CombinedWithBottom(k, FromInnerDirections(meniscus), FromInnerDirections(bottom), p.tau,
                              Value(halfE), Value(p.xi));
}

}  // namespace vesk::formulas
