#include "distributions/WeightAverageS.h"

#include <cassert>
#include <cmath>

#include "common/Real.h"
#include "report/FormatFixed.h"

namespace vesk {

namespace {

std::string PlateauAndS(double plateau, double weightAverageS, bool interference) {
    return std::string(interference ? "Fr=" : "OD=") + FormatFixed(plateau, 5, 3) +
           ") :" + FormatFixed(weightAverageS, 5, 2);
}

}  // namespace

double WeightAverageS(const OneBased<double>& signal, int lastIndex, double meniscus, double firstRadius,
                      double gridStep, double plateau, double time, double omega2First) {
    const int b = lastIndex;
    assert(b >= 2 && b <= static_cast<int>(signal.size()));
    const Real rm = meniscus;
    const Real r1 = firstRadius;
    const Real dr = gridStep;
    const Real rb = r1 + (b - 1) * dr;
    Real sum =
        static_cast<Real>(signal[1]) * r1 + static_cast<Real>(signal[static_cast<std::size_t>(b)]) * rb;
    for (int k = 2; k <= b - 1; ++k) {
        const Real r = r1 + (k - 1) * dr;
        sum += (k % 2 == 0 ? 4 : 2) * static_cast<Real>(signal[static_cast<std::size_t>(k)]) * r;
    }
    const Real moment = sum * dr / 1.5L;
    const Real rw = std::sqrt(std::fabs(rb * rb - moment / plateau));
    return static_cast<double>(std::log(rw / rm) / (static_cast<Real>(time) * omega2First) * 1e13L);
}

std::string WeightAverageLine(double plateau, double weightAverageS, bool interference) {
    return "Svedberg coefficient weight averaged(plateau " +
           PlateauAndS(plateau, weightAverageS, interference);
}

std::string DepletedMeniscusLine(double plateau, double weightAverageS, bool interference) {
    return "ditto but meniscus must be depleted (plateau " +
           PlateauAndS(plateau, weightAverageS, interference);
}

}  // namespace vesk
