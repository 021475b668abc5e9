#include "fitting/CholeskyFactor.h"

#include <cmath>

#include "fitting/ScaleAndDamp.h"

namespace vesk {

int CholeskyFactor(PackedMatrix& u) {
    const int n = u.size();
    const Real tiny = TinyDiagonal();
    int replaced = 0;
    for (int i = 1; i <= n; ++i) {
        Real pivot = u(i, i);
        for (int k = 1; k < i; ++k) pivot -= u(k, i) * u(k, i);
        if (pivot >= tiny) {
            u(i, i) = std::sqrt(pivot);
        } else {
            u(i, i) = TinyPivot();
            ++replaced;
        }
        const Real diagonal = u(i, i);
        for (int j = i + 1; j <= n; ++j) {
            Real sum = u(i, j);
            for (int k = 1; k < i; ++k) sum -= u(k, i) * u(k, j);
            u(i, j) = sum / diagonal;
        }
    }
    return replaced;
}

}  // namespace vesk
