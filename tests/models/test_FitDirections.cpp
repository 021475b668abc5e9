// The fit variant of models N, R and C carries the terms inside the factor c/2 (meniscus
// term, R's boundary, bottom term) on the four derivative directions they depend on (all
// but the amplitude). That must give exactly the values and derivatives of the formula on
// all five directions, over points that reach the formulas' branches: the epsilon floor,
// the erfc guard, negative erfc arguments of the folded exponentials, and points whose
// double derivatives leave the double range (where the fit variant falls back to long
// double derivatives).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ModelTestFixtures.h"
#include "models/BottomCorrection.h"
#include "models/ComponentFormula.h"

namespace vesk {
namespace {

using namespace vesk::testing;

struct PointRow {
    const char* what;
    double d;      // diffusion coefficient, cm^2/s
    double t;      // time, s
    double r;      // radius, cm (rm = 5.9, rb = 7.2)
    double floor;  // epsilon floor, 0 for none
    bool finite;   // whether the five-direction double derivatives of N and R are all finite
                   // (C, without a bottom term, has finite ones at all these points)
};

const PointRow kPoints[] = {
    {"typical, mid-cell", 6e-7, 3000, 6.5, 1e-4, true},
    {"typical, at the meniscus", 6e-7, 3000, 5.9001, 1e-4, true},
    {"typical, near the bottom", 6e-7, 3000, 7.19, 1e-4, true},
    {"late, near the bottom (negative erfc arguments)", 6e-7, 300000, 7.19, 1e-4, true},
    {"late, past the bottom", 6e-7, 1e6, 7.21, 1e-4, true},
    {"early, far from the meniscus (erfc guard)", 6e-9, 30, 7.1, 0, true},
    {"epsilon under its floor", 6e-9, 3000, 6.5, 1e-4, true},
    {"epsilon under its floor, near the bottom", 6e-9, 30000, 7.19, 1e-4, true},
    {"small epsilon, past the bottom: value beyond the double range", 6e-9, 3000, 7.3, 0, false},
    {"tiny epsilon, past the bottom: value beyond the double range", 1e-10, 300, 7.21, 0, false},
    {"tiny epsilon, past the bottom: value not a number", 1e-10, 300, 7.3, 0, false},
};

bool Same(Real a, Real b) { return a == b || (std::isnan(a) && std::isnan(b)); }

template <class D>
bool AllFinite(const Dual<kFitDirections, D>& x) {
    for (const D& v : x.d)
        if (!std::isfinite(v)) return false;
    return true;
}

template <class D>
void ExpectSameAsOnAllDirections(ModelKind kind) {
    using T = Dual<kFitDirections, D>;
    for (const PointRow& row : kPoints) {
        SCOPED_TRACE(KindName(kind) + ": " + row.what);
        PointInputs pt;
        pt.t = row.t;
        pt.q = 0.98;
        pt.epsilonFloor = row.floor;
        const double eps = 2 * row.d / (kSigma * pt.q * kMeniscus * kMeniscus);
        const CorrectionValue y1 = BottomCorrection1(eps), y2 = BottomCorrection2(eps);
        pt.corrections = {y1.value, y1.slope, y2.value, y2.slope};
        const ComponentInputs<T> in = {T::Variable(0.8, kDirC),         T::Variable(kSigma, kDirSigma),
                                       T::Variable(row.d, kDirD),       T::Variable(kMeniscus, kDirRm),
                                       T::Variable(kBottom, kDirExtra), T(row.r)};

        const ComponentTerms<T> all = formulas::EvaluateComponent(kind, in, pt);
        const TraceConstants<T> k = formulas::ComponentTraceConstants(kind, in, pt);
        const ComponentTerms<T> fewer =
            formulas::EvaluateComponentOnFitDirections(kind, in, pt, k, InnerDirections(k));

        if constexpr (std::is_same_v<D, double>) {
            EXPECT_EQ(AllFinite(all.value), row.finite || kind == ModelKind::C);
        }
        EXPECT_TRUE(Same(fewer.value.v, all.value.v)) << fewer.value.v << " " << all.value.v;
        if (AllFinite(all.value)) {
            for (std::size_t i = 0; i < kFitDirections; ++i)
                EXPECT_EQ(fewer.value.d[i], all.value.d[i]) << "direction " << i;
        } else {
            // the fit variant then evaluates the component again with long double derivatives
            EXPECT_FALSE(AllFinite(fewer.value));
        }
        EXPECT_TRUE(Same(fewer.meniscus, all.meniscus));
        EXPECT_TRUE(Same(fewer.bottom, all.bottom));
        EXPECT_TRUE(Same(fewer.meniscusPart, all.meniscusPart));
        EXPECT_TRUE(Same(fewer.bottomPart, all.bottomPart));
        EXPECT_EQ(fewer.epsilon, all.epsilon);
        EXPECT_EQ(fewer.halfTauExp, all.halfTauExp);
        EXPECT_EQ(fewer.xi, all.xi);
    }
}

TEST(FitDirections, TermsOnFewerDirectionsAreThoseOnAll) {
    for (ModelKind kind : {ModelKind::N, ModelKind::R, ModelKind::C}) {
        ExpectSameAsOnAllDirections<double>(kind);
        ExpectSameAsOnAllDirections<Real>(kind);
    }
}

}  // namespace
}  // namespace vesk
