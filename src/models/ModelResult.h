#pragma once
// The result of one model evaluation at one radius.
#include "common/OneBased.h"
#include "common/Real.h"
#include "models/ModelKind.h"

namespace vesk {

struct ModelResult {
    // The model value (sum of components, base line, and for the fit variant of N and R
    // the slope term). In partial-trace mode of N and R: the meniscus (boundary) part.
    Real value = 0;
    // Partial-trace mode of N and R: the bottom part; 0 otherwise.
    Real secondValue = 0;
    // Fit variant: derivative of the full model value by each parameter P[1..16]
    // (0 beyond the model's count; also in partial-trace mode these belong to the full value).
    OneBasedArray<double, kMaxParameters> derivative;

    // Models N and R (fit and plot variants): per component the meniscus term M_j (for R
    // the boundary term erfc(z1)) and the bottom term B_j, without the factor
    // c_j e^(-tau) / 2, and the sums over components of the parts (c_j / 2) e^(-tau) M_j
    // and (c_j / 2) e^(-tau) B_j.
    OneBasedArray<Real, kMaxModelComponents> meniscusTerm;
    OneBasedArray<Real, kMaxModelComponents> bottomTerm;
    Real meniscusPart = 0;
    Real bottomPart = 0;
};

}  // namespace vesk
