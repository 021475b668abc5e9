#pragma once
// A tridiagonal matrix with an LU factorisation without pivoting (Thomas algorithm).
// Used for the M-matrices of the implicit Lamm steps, which are diagonally dominant by
// columns, so elimination without pivoting is stable.
#include <cstddef>
#include <vector>

namespace vesk {

class TridiagonalMatrix {
  public:
    explicit TridiagonalMatrix(std::size_t size = 0);

    std::size_t size() const { return diagonal_.size(); }
    // Row i holds lower(i) at column i-1, diagonal(i) at i and upper(i) at i+1;
    // lower(0) and upper(size-1) are not used.
    double& lower(std::size_t i) { return lower_[i]; }
    double& diagonal(std::size_t i) { return diagonal_[i]; }
    double& upper(std::size_t i) { return upper_[i]; }

    // Factorises the matrix as it is now; Solve uses that factorisation until the next call.
    void Factor();
    // Solves A x = rhs in place (rhs becomes x).
    void Solve(std::vector<double>& rhs) const;

  private:
    std::vector<double> lower_, diagonal_, upper_;
    std::vector<double> pivot_;       // diagonal of U
    std::vector<double> multiplier_;  // lower(i) / pivot(i-1)
};

}  // namespace vesk
