#pragma once
// Cholesky factorisation A = U^T U of a packed symmetric matrix, in place.
#include "fitting/PackedMatrix.h"

namespace vesk {

// Replaces the upper triangle of the matrix by U, row by row: the pivot of row i is
// p = A[i,i] - sum_{k<i} U[k,i]^2; U[i,i] = sqrt(p), or TinyPivot() when p is below
// TinyDiagonal() (zero, negative or vanishingly small), so a singular or indefinite
// matrix never stops the solve. Returns the number of pivots that were replaced.
int CholeskyFactor(PackedMatrix& matrix);

}  // namespace vesk
