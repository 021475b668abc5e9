#pragma once
// Terms shared by several models: the meniscus term of the whole-boundary solution
// (models N and C, and in part M), its bottom term (N and R), and the concentration-
// dependent boundary of Fujita's S = So (1 - c k) form (S and M).
#include "common/Real.h"
#include "models/ComponentTerms.h"
#include "models/ModelMath.h"
#include "models/TraceConstants.h"

namespace vesk::formulas {

// The trace constants of the meniscus term (N, C) and of the bottom term (N, R): epsilon
// with its floor and what follows from it, (rm/rb)^2 epsilon and the bottom corrections.
// The bottom corrections were computed once per trace from the unfloored epsilon; their
// slopes Y1d, Y2d carry the dependence on the parameters.
template <class T>
TraceConstants<T> SectorCellConstants(const ComponentInputs<T>& in, const PointInputs& pt, bool meniscus,
                                      bool bottom) {
    using namespace modelmath;
    TraceConstants<T> k;
    k.w = in.sigma * pt.q;
    k.epsRaw = 2 * in.D / (k.w * in.rm * in.rm);
    k.eps = FloorAt(k.epsRaw, pt.epsilonFloor);
    k.quarterEps = k.eps / 4;
    if (meniscus) {
        k.k1 = 1 - k.eps / 2;
        k.k2 = 1 + k.eps / 2;
        k.twoOverEps = 2 / k.eps;
        k.k2TwoOverEps = k.k2 * k.twoOverEps;
    }
    if (bottom) {
        const T ratio = in.rm / in.extra;
        const T rho = ratio * ratio;
        k.rhoEps = rho * k.eps;
        k.y1 = Linearised(pt.corrections.Y1, pt.corrections.Y1d, k.epsRaw);
        k.epsY2 = k.eps * Linearised(pt.corrections.Y2, pt.corrections.Y2d, k.epsRaw);
    }
    k.halfC = in.c / 2;
    return k;
}

// What the terms carried on the inner directions take from one point: tau = 2 W t on the
// fit directions and on the inner ones, the radius as a constant and xi = r / rm - 1.
template <class D>
struct InnerPoint {
    Dual<kFitDirections, D> tau;
    Dual<kInnerDirections, D> innerTau, r, xi;
};
template <class D>
InnerPoint<D> InnerPointOf(const ComponentInputs<Dual<kFitDirections, D>>& in, const PointInputs& pt,
                           const TraceConstants<Dual<kFitDirections, D>>& k) {
    InnerPoint<D> p;
    p.tau = 2 * k.w * pt.t;
    p.innerTau = InnerDirections(p.tau);
    p.r = Dual<kInnerDirections, D>(in.r.v);
    p.xi = p.r / InnerDirections(in.rm) - 1;
    return p;
}

// M = k2 (2/eps) exp(2 xi/eps + u/2) erfc(z3) + erfc(z1) - (2/eps) exp(2 xi k1/eps) erfc(z2)
// with R = e^(tau/2), E = e^tau, xi = r/rm - 1.
template <class T>
T MeniscusTerm(const T& xi, const T& R, const T& E, const TraceConstants<T>& k) {
    using namespace modelmath;
    const T& eps = k.eps;
    const T z1 = (R - xi - 1 + k.quarterEps * (1 / R - R)) / Sqrt(eps * (E - 1));
    const T u = 2 * (R - 1);
    const T b = 1 / (2 * Sqrt(u * eps));
    const T z2 = b * (2 * xi + k.k1 * u);
    const T z3 = b * (2 * xi + k.k2 * u);
    return k.k2TwoOverEps * ExpErfc(2 * xi / eps + u / 2, z3) + Erfc(z1) -
           k.twoOverEps * ExpErfc(2 * xi * k.k1 / eps, z2);
}

// B = b1 (2/beta) exp(tau/2 + delta/beta) erfc(z6) - erfc(z4) - (2/beta) exp(delta b2/beta) erfc(z5)
// with beta = (rm/rb)^2 eps (eps Y2 sqrt(tau) + 1), delta = (2 r/rb)(tau eps Y1 + 1) - 2.
template <class T>
T BottomTerm(const T& r, const T& rb, const T& tau, const TraceConstants<T>& k) {
    using namespace modelmath;
    const T beta = k.rhoEps * (k.epsY2 * Sqrt(tau) + 1);
    const T delta = (2 * r / rb) * (tau * k.eps * k.y1 + 1) - 2;
    const T g = 1 / (2 * Sqrt(tau * beta));
    const T b1 = 1 + beta / 2;
    const T b2 = 1 - beta / 2;
    const T z4 = g * (tau * b2 - delta);
    const T z5 = -g * (delta + tau * b2);
    const T z6 = -g * (delta + tau * b1);
    return b1 * (2 / beta) * ExpErfc(tau / 2 + delta / beta, z6) - Erfc(z4) -
           (2 / beta) * ExpErfc(delta * b2 / beta, z5);
}

// c (g rootTerm + Fs (v - u0)) / (Fs + g Bs) / (v g^2 E) with A = (u0 + R - v)/h,
// u2 = (R g^2 - v + u0)/(g h), Fs = S(u2), Bs = S(-A), S(z) = exp(z^2) erfc(z).
template <class T>
T ConcentrationDependentTerm(const T& c, const T& g, const T& rootTerm, const T& h, const T& u0, const T& R,
                             const T& v, const T& E) {
    using namespace modelmath;
    const T a = (u0 + R - v) / h;
    const T u2 = (R * g * g - v + u0) / (g * h);
    const T fs = ScaledErfcAnySign(u2);
    const T bs = ScaledErfcAnySign(-a);
    return c * (g * rootTerm + fs * (v - u0)) / (fs + g * bs) / (v * g * g * E);
}

// V = (c/2) e^(-tau) (first + B) with B the bottom term of the whole-boundary solution
// (models N and R; `first` is N's meniscus term or R's boundary). The two parts are kept
// for the partial-trace display.
template <class T>
ComponentTerms<T> CombinedWithBottom(const TraceConstants<T>& k, const T& first, const T& bottom,
                                     const T& tau, Real halfE, Real xi) {
    using namespace modelmath;
    const T half = k.halfC * Exp(-tau);

    ComponentTerms<T> out;
    out.value = half * (first + bottom);
    out.meniscus = Value(first);
    out.bottom = Value(bottom);
    out.meniscusPart = Value(half) * out.meniscus;
    out.bottomPart = Value(half) * out.bottom;
    out.epsilon = Value(k.eps);
    out.halfTauExp = halfE;
    out.xi = xi;
    return out;
}

// The same with the bottom term computed here.
template <class T>
ComponentTerms<T> WithBottomTerm(const ComponentInputs<T>& in, const TraceConstants<T>& k, const T& first,
                                 const T& tau, const T& halfE, const T& xi) {
    using namespace modelmath;
    return CombinedWithBottom(k, first, BottomTerm(in.r, in.extra, tau, k), tau, Value(halfE), Value(xi));
}

}  // namespace vesk::formulas
