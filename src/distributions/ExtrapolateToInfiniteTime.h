#pragma once
// Extrapolation of collected distributions g*(s, t) to infinite time, point by point on
// a common s grid, by a linear least-squares fit of ln g* over the curves' times.
#include <functional>

#include "common/OneBased.h"
#include "common/Real.h"
#include "distributions/CollectedCurves.h"
#include "fitting/PackedMatrix.h"

namespace vesk {

inline constexpr int kExtrapolatedPoints = 2001;
inline constexpr int kMaxRefinementIterations = 600;
inline constexpr int kLongRefinement = 100;  // more iterations than this are reported

// 2001 points of s and g_inf(s), the SSR of each point's fit (in units of (ln g*)^2)
// and whether the point passed the SSR rule: valid[j] is 1 or 0 (an int, because
// OneBased<bool> would be a std::vector<bool> without references); a point with 0 has
// g = 0.
struct ExtrapolatedCurve {
    OneBased<double> s;
    OneBased<double> g;
    OneBased<double> ssr;
    OneBased<int> valid;
};

struct ExtrapolationOptions {
    int curvesInUse = 0;           // K: curves 1..K of the collection may enter
    int stride = 1;                // m: every m-th of them is used
    bool alternativeMode = false;  // negative smoothing-cycle answer
    double referenceTime = 0;      // t_ref of the alternative mode, s
    // Called when a grid point needed more than 100 refinement iterations.
    std::function<void(int iterations)> onLongRefinement;
};

// The curves that enter: 1, 1 + m, 1 + 2m, ... up to K (K below 1 or above the number
// of collected curves means all of them, m below 1 means 1), leaving out curves without
// points or with a time that is not positive. Curve 1 comes from the latest scan, the
// least broadened by diffusion, so every stride keeps it as the anchor of the fit.
OneBased<int> UsedCurves(const CollectedCurves& curves, const ExtrapolationOptions& options);

// Number of fitted terms: 3, or the number of used curves when fewer (the leading terms
// of the model: p1, then p2 t^-0.304; in the alternative mode -q1 t, then q2), so two
// curves give the exact two-term line through them and one curve that curve itself.
int ExtrapolationTermCount(int usedCurves);

// The solution of normal * x = rhs by the scaled Cholesky solver of the fit engine
// (power-of-two scaling, no damping), refined by repeated corrections with the same
// factor: each iteration solves for the correction from the residual rhs - normal * x
// and adds it; stop when the largest scaled correction is below 1e-18, is not below
// 0.995 times the previous largest, or after 600 iterations.
struct RefinedSolution {
    OneBased<Real> x;
    int iterations = 0;
};
class RefinedSolver {
  public:
    explicit RefinedSolver(const PackedMatrix& normal);
    RefinedSolution Solve(const OneBased<Real>& rhs) const;

  private:
    PackedMatrix normal_;
    PackedMatrix factor_;
    OneBased<int> exponents_;
};

// The extrapolated curve on the common grid of the used curves (2001 points from the
// largest first s to the smallest last s), with the SSR rule and the clean-up of the
// display applied. Standard mode: g_inf = exp(p1) of ln g* = p1 + p2 t^-0.304 +
// p3 t^-0.723. Alternative mode: the fit of ln g* = -q1 t + q2 - q3 ln t weighted by
// t^2, g = exp(6 (-q1) t_ref) with the exponent bounded below by -300. In both modes
// the exponent is bounded above by 300, so every value is finite. No used curve gives
// 2001 points of s = 0, g = 0, all invalid.
ExtrapolatedCurve ExtrapolateToInfiniteTime(const CollectedCurves& curves,
                                            const ExtrapolationOptions& options);

}  // namespace vesk
