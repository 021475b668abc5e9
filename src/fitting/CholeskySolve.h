#pragma once
// Solution of U^T U x = r with the factor of CholeskyFactor.
#include "common/OneBased.h"
#include "common/Real.h"
#include "fitting/PackedMatrix.h"

namespace vesk {

// Forward substitution with U^T, then back substitution with U, in place: on return
// rhs holds x.
void CholeskySolve(const PackedMatrix& factor, OneBased<Real>& rhs);

}  // namespace vesk
