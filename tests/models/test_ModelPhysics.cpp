// Physical sanity of the models: they solve the Lamm equation approximately, conserve
// mass, move the boundary as rm exp(s omega^2 t), spread it as diffusion does, dilute the
// plateau radially, and give Archibald masses where the solution has no wall flux.
#include <gtest/gtest.h>

#include <cmath>

#include "ModelTestFixtures.h"
#include "models/ArchibaldMasses.h"
#include "models/ModelEvaluation.h"
#include "models/PrepareTrace.h"

namespace vesk {
namespace {

using namespace vesk::testing;

// A model evaluated at a time: the plot value as c(r, t) on a trace without scan-time
// correction and with q = 1, so that sigma is s omega^2 of the run.
class Profile {
  public:
    explicit Profile(ParameterVector p, double diffusionTime = 0) : p_(std::move(p)) {
        context_.diffusionTimeOffset = diffusionTime;
        context_.slopeReference = kMeniscus;
    }
    Real Value(Real r, Real t) const {
        const TraceContext trace = At(t);
        TraceState state;
        PrepareTrace(context_, p_, trace, state);
        return EvaluatePlotValue(context_, p_, trace, state, r).value - p_.values[kBaseLineSlot];
    }
    Real Gradient(Real r, Real t) const {
        const TraceContext trace = At(t);
        TraceState state;
        PrepareTrace(context_, p_, trace, state);
        return EvaluateGradient(context_, p_, trace, state, r);
    }
    const ParameterVector& parameters() const { return p_; }

  private:
    static TraceContext At(Real t) {
        TraceContext trace;
        trace.omega2Rel = 1;
        trace.scanStartTime = static_cast<double>(t);
        trace.firstRadius = kMeniscus;
        return trace;
    }
    ParameterVector p_;
    ModelContext context_;
};

// ---------------------------------------------------------------- Lamm equation

struct LammRow {
    ModelKind kind;
    double tolerance;  // of the largest residual, relative to the largest dc/dt
};

// The residual dc/dt + (1/r) d/dr (r (s omega^2 r c - D dc/dr)) over the cell, by
// central differences (dt = 0.5 s, dr = 1e-4 cm; their errors are below 1e-7 of dc/dt).
// Each model is an approximate solution; its residual at 600, 3000 and 8000 s stays
// within about twice the largest found (H, S, C, M about 3e-4; N, R, D 2e-3 in the
// bottom or meniscus region; P 1e-2 and O 2e-2, the coarser approximations).
TEST(LammEquation, EveryModelSolvesItApproximately) {
    const LammRow rows[] = {{ModelKind::H, 5e-4}, {ModelKind::P, 2e-2}, {ModelKind::S, 2e-4},
                            {ModelKind::R, 4e-3}, {ModelKind::N, 4e-3}, {ModelKind::C, 5e-4},
                            {ModelKind::M, 5e-4}, {ModelKind::O, 4e-2}, {ModelKind::D, 4e-3}};
    for (const LammRow& row : rows) {
        ParameterVector p = TypicalParameters(row.kind);
        p.values[kSvedbergSlot] = kSigma;
        if (HasConcentrationParameter(row.kind)) p.values[kConcentrationSlot] = 0;
        const Profile c(p);
        const Real sigma = kSigma, d = kDiffusion, dr = 1e-4L, dt = 0.5L;
        for (Real t : {600.0L, 3000.0L, 8000.0L}) {
            auto flux = [&](Real r) {
                const Real g = (c.Value(r + dr, t) - c.Value(r - dr, t)) / (2 * dr);
                return r * (sigma * r * c.Value(r, t) - d * g);
            };
            Real worst = 0, largest = 0, at = 0;
            for (Real r = 5.9005L; r < 7.15L; r += 0.005L) {
                const Real dcdt = (c.Value(r, t + dt) - c.Value(r, t - dt)) / (2 * dt);
                const Real residual = dcdt + (flux(r + dr) - flux(r - dr)) / (2 * dr) / r;
                if (std::fabs(residual) > worst) worst = std::fabs(residual), at = r;
                largest = std::max(largest, std::fabs(dcdt));
            }
            EXPECT_LE(static_cast<double>(worst / largest), row.tolerance)
                << ModelLetter(row.kind) << " at t = " << static_cast<double>(t)
                << ", worst at r = " << static_cast<double>(at);
        }
    }
}

// ---------------------------------------------------------------- plateau and mass

// Early in the run, between the boundaries, model N is the loading concentration diluted
// radially: c e^(-2 s omega^2 t) (the erfc terms are exactly 2 and 0 there to 1e-15).
TEST(SectorCell, EarlyPlateauIsTheDilutedLoadingConcentration) {
    const Profile n(TypicalParameters(ModelKind::N));
    for (Real t : {60.0L, 300.0L}) {
        const double expected = 0.8 * std::exp(-2 * kSigma * static_cast<double>(t));
        for (Real r = 6.1L; r < 7.0L; r += 0.1L)
            EXPECT_NEAR(static_cast<double>(n.Value(r, t)), expected, 1e-12)
                << "t = " << static_cast<double>(t);
    }
}

// The amount in the sector, the integral of c r dr from rm to rb, stays c0 (rb^2 - rm^2)/2
// while the boundary is in the cell. The bottom term is an empirical approximation: the
// loss stays below 1e-3 up to 1000 s, 2e-3 at 3000 s and 1 % at 6000 s, as the accumulation
// at the bottom has grown. Simpson's rule on 4000 intervals resolves the boundaries to 1e-9.
TEST(SectorCell, ConservesMassApproximately) {
    for (double d : {2e-7, 6e-7, 3e-6}) {
        ParameterVector p = TypicalParameters(ModelKind::N);
        p.values[DiffusionSlot(ModelKind::N)] = d;
        const Profile n(p);
        for (auto [t, tolerance] : {std::pair{300.0L, 1e-3}, std::pair{1000.0L, 1e-3},
                                    std::pair{3000.0L, 2e-3}, std::pair{6000.0L, 1e-2}}) {
            const int intervals = 4000;
            const Real a = kMeniscus, b = kBottom, h = (b - a) / intervals;
            Real sum = 0;
            for (int i = 0; i <= intervals; ++i) {
                const Real r = a + i * h;
                const Real w = (i == 0 || i == intervals) ? 1 : (i % 2 ? 4 : 2);
                sum += w * r * n.Value(r, t);  // the plot value has no slope term
            }
            const Real amount = sum * h / 3;
            const Real loaded = 0.8L * (b * b - a * a) / 2;
            EXPECT_NEAR(static_cast<double>(amount / loaded), 1.0, tolerance)
                << "D = " << d << ", t = " << static_cast<double>(t);
        }
    }
}

// ---------------------------------------------------------------- boundary position and width

struct Moments {
    Real mean2;     // the second moment of r over dc/dr: the boundary position squared
    Real variance;  // the spread of r over dc/dr
};

Moments GradientMoments(const Profile& c, Real t, Real to) {
    Real m0 = 0, m1 = 0, m2 = 0;
    const Real h = 2.5e-4L;  // the boundary is 0.02 cm wide and smooth: sums converge fast
    for (Real r = kMeniscus; r < to; r += h) {
        const Real g = c.Gradient(r, t);
        m0 += g;
        m1 += g * r;
        m2 += g * r * r;
    }
    const Real mean = m1 / m0;
    return {m2 / m0, m2 / m0 - mean * mean};
}

// The second-moment boundary moves exactly as rm exp(s omega^2 t) in a sector cell, so
// the Faxen-type solution recovers s from it; with the boundary clear of the meniscus
// (D = 6e-7 cm^2/s from 3000 s) to 1e-3.
TEST(Boundary, SecondMomentMovesAsMeniscusTimesExpSOmega2T) {
    for (ModelKind kind : {ModelKind::C, ModelKind::N}) {
        const Profile c(TypicalParameters(kind));
        for (Real t : {3000.0L, 6000.0L, 8000.0L}) {
            const Real position = std::sqrt(GradientMoments(c, t, 7.1L).mean2);
            const Real s = std::log(position / kMeniscus) / t;
            EXPECT_NEAR(static_cast<double>(s / kSigma), 1.0, 1e-3)
                << ModelLetter(kind) << " t = " << static_cast<double>(t);
        }
    }
}

// Diffusion spreads the boundary, and the radial field stretches what was laid down
// earlier by e^(2 s omega^2 (t - t')): variance = 2 D (e^(2 s omega^2 t) - 1) / (2 s omega^2).
// With the boundary clear of the meniscus (D = 2e-7) the width gives D within 2 % (the
// remainder is the radial dilution across the boundary, of order epsilon).
TEST(Boundary, WidthGivesTheDiffusionCoefficient) {
    ParameterVector p = TypicalParameters(ModelKind::C);
    const double d = 2e-7;
    p.values[DiffusionSlot(ModelKind::C)] = d;
    const Profile c(p);
    for (Real t : {3000.0L, 6000.0L, 8000.0L}) {
        const Real expected = 2 * d * (std::exp(2 * kSigma * t) - 1) / (2 * kSigma);
        const Real rb = kMeniscus * std::exp(kSigma * t);
        const Real variance = GradientMoments(c, t, 2 * rb - kMeniscus).variance;
        EXPECT_NEAR(static_cast<double>(variance / expected), 1.0, 0.02) << "t = " << static_cast<double>(t);
    }
}

// ---------------------------------------------------------------- Archibald masses

ModelContext ArchibaldContext() {
    ModelContext c = TypicalContext();
    c.slitFactor = 0;
    return c;
}

// M = s R T / (D (1 - psv rho)) of the model's own s and D.
double TrueMass() {
    const double s = kSigma / kOmega2;
    return s * 8.3166e7 * (20 + 273.15) / (kDiffusion * (1 - 0.73));
}

// Holladay's solution keeps the meniscus flux at zero (1e-11 of the plateau flux), so its
// meniscus mass is the molar mass; the bottom term of model N keeps the bottom nearly
// closed (0.5 %). The other meniscus terms leak a little: their masses differ from the
// true one but are positive and of its size. (Model R has no wall at rm, only the
// synthetic boundary, so its meniscus mass has no such meaning.)
TEST(ArchibaldMasses, RecoverTheMolarMassWhereTheWallIsClosed) {
    const double m = TrueMass();
    TraceContext trace = TypicalTrace(3000);
    trace.omega2Rel = 1;
    const ArchibaldResult o = ArchibaldMasses(ArchibaldContext(), TypicalParameters(ModelKind::O), trace);
    EXPECT_NEAR(o.meniscusMass / m, 1.0, 1e-3);
    EXPECT_EQ(o.bottomMass, 0.0);
    ParameterVector n = TypicalParameters(ModelKind::N);
    n.values[kSlopeSlot] = 0;
    const ArchibaldResult b = ArchibaldMasses(ArchibaldContext(), n, trace);
    EXPECT_NEAR(b.bottomMass / m, 1.0, 0.01);
    for (ModelKind kind : {ModelKind::N, ModelKind::C, ModelKind::M, ModelKind::D}) {
        const double mm = ArchibaldMasses(ArchibaldContext(), TypicalParameters(kind), trace).meniscusMass;
        EXPECT_GT(mm, 0.5 * m) << ModelLetter(kind);
        EXPECT_LT(mm, 2.0 * m) << ModelLetter(kind);
    }
}

TEST(ArchibaldMasses, ZeroForSyntheticBoundariesWithoutWalls) {
    for (ModelKind kind : {ModelKind::H, ModelKind::P, ModelKind::S}) {
        const ArchibaldResult a =
            ArchibaldMasses(ArchibaldContext(), TypicalParameters(kind), TypicalTrace());
        EXPECT_EQ(a.meniscusMass, 0.0);
        EXPECT_EQ(a.bottomMass, 0.0);
    }
}

// A concentration that is not positive at the wall is taken as 1e-300: the mass is
// finite, not a division by zero. The parameters are not changed.
TEST(ArchibaldMasses, NonPositiveConcentrationIsFloored) {
    ParameterVector p = TypicalParameters(ModelKind::N);
    p.values[kAmplitudeSlot] = -0.5;
    const ParameterVector before = p;
    const ArchibaldResult a = ArchibaldMasses(ArchibaldContext(), p, TypicalTrace());
    EXPECT_TRUE(std::isfinite(a.meniscusMass));
    EXPECT_TRUE(std::isfinite(a.bottomMass));
    for (int i = 1; i <= kMaxParameters; ++i) EXPECT_EQ(p.values[i], before.values[i]);
}

}  // namespace
}  // namespace vesk
