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
// meniscus term carried on the three directions that term depends on (sigma, D, rm) and its
// bottom term on four (sigma, D, rm, rb): the derivatives along the others are zero in
// every operation of those terms. The operations are those of SectorCellComponent, so the
// value and the derivatives are the same; where a term's derivative leaves the floating
// range along a dropped direction, it does so along the kept ones too (the same value
// factor multiplies every direction), so a non-finite result stays non-finite.
// `meniscusK` and `bottomK` are `k` on those directions (SelectDirections).
template <class D>
ComponentTerms<Dual<kFitDirections, D>> SectorCellComponentOnFitDirections(
    const ComponentInputs<Dual<kFitDirections, D>>& in, const PointInputs& pt,
    const TraceConstants<Dual<kFitDirections, D>>& k, const TraceConstants<Dual<3, D>>& meniscusK,
    const TraceConstants<Dual<4, D>>& bottomK) {
    using namespace modelmath;
    using T = Dual<kFitDirections, D>;
    using TM = Dual<3, D>;
    using TB = Dual<4, D>;
    const T tau = 2 * k.w * pt.t;
    const TM tauM = SelectDirections<kDirSigma, kDirD, kDirRm>(tau);
    const TM bigE = Exp(tauM);
    const TM halfE = Exp(tauM / 2);
    const TM xi = TM(in.r.v) / SelectDirections<kDirSigma, kDirD, kDirRm>(in.rm) - 1;
    const TM meniscus = MeniscusTerm(xi, halfE, bigE, meniscusK);
    const TB bottom = BottomTerm(TB(in.r.v), SelectDirections<kDirSigma, kDirD, kDirRm, kDirExtra>(in.extra),
                                 SelectDirections<kDirSigma, kDirD, kDirRm, kDirExtra>(tau), bottomK);
    return CombinedWithBottom(k, SpreadDirections<kFitDirections, kDirSigma, kDirD, kDirRm>(meniscus),
                              SpreadDirections<kFitDirections, kDirSigma, kDirD, kDirRm, kDirExtra>(bottom),
                              tau, Value(halfE), Value(xi));
}

}  // namespace vesk::formulas
