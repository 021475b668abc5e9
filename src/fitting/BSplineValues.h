#pragma once
// Values of the normalised B-splines that are non-zero at a point (the recurrence of
// de Boor, "A Practical Guide to Splines", BSPLVB).
#include "common/OneBased.h"
#include "common/Real.h"

namespace vesk {

// With t[left] <= x <= t[left + 1] and t[left] < t[left + 1], returns the values at x
// of the `order` B-splines of that order with indices left - order + 1 .. left,
// as values[1..order].
OneBased<Real> BSplineValues(const OneBased<Real>& knots, int order, Real x, int left);

}  // namespace vesk
