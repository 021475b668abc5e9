// The nine approximate models against the numerical solution of the Lamm equation.
//
// For a table of runs (small, medium and large epsilon = 2 D / (s omega^2 rm^2); one and
// two species; a standard cell and a synthetic boundary) every applicable model's plot
// variant is evaluated at several scan times with the run's own parameters and compared
// with the finite-volume solution of the same run, at radii 0.0005 cm apart.
//
// The measure is the largest deviation in units of the loading concentration, over the
// range where the model is meant to hold: from the meniscus up to the first radius the
// cell's bottom has reached (where the solution differs from that of a longer cell). The
// models with a bottom term (N, R) are in addition compared in the bottom region beyond
// it, relative to the local value where the accumulation exceeds the loading.
//
// Each tolerance is the deviation measured for that model in that run, rounded up by a
// margin of about a fifth, so that a loss of accuracy in a model (or in the solver) fails;
// the comments at the table say why each model is approximate and where it deviates most.
// The reference's own error is estimated from a grid half as fine and bounded as well. The
// measured table is printed and recorded as test properties.
//
// The models see each scan as one trace: speed ratio 1, the scan time as the trace's start,
// no scan-time correction (slit factor 0, so every radius is at the scan time), sigma =
// s omega^2 in the Svedberg slot, the concentration parameter k = 0, base line and slope 0,
// no diffusion time (the solver's synthetic boundary is sharp at time zero).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "lammsolver/LammCell.h"
#include "lammsolver/LammGrid.h"
#include "lammsolver/LammSetupCheck.h"
#include "lammsolver/LammSolver.h"
#include "lammsolver/LammSpecies.h"
#include "models/ModelContext.h"
#include "models/ModelCurve.h"
#include "models/ModelKind.h"
#include "models/ParameterVector.h"

namespace vesk {
namespace {

// ---------------------------------------------------------------- the table of runs

struct ModelTolerance {
    ModelKind kind;
    double tolerance;            // largest deviation / loading, up to where the bottom has had an effect
    double bottomTolerance = 0;  // N and R, beyond it: largest deviation / max(loading, local value)
};

struct CheckCase {
    std::string name;
    LammStart start;
    double rpm;
    std::vector<LammSpecies> species;
    std::vector<double> times;  // s, ascending
    // Cells of the reference grid, times those of the solver's suggested grid (its steps are
    // kept): for the sharp boundary of the fast species the error of the suggested grid,
    // about 1e-4 of the loading and mostly in dr, is as large as that of the best models.
    double radialFineness;
    // Bounds on the reference's own estimated error, in the measures of the models.
    double referenceTolerance, referenceBottomTolerance;
    std::vector<ModelTolerance> models;
};

void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.name; }

// Standard cell from 5.9 to 7.2 cm; the synthetic boundary is layered at 6.3 cm in a cell
// from 5.8 cm, far enough inward that no solute reaches the meniscus during the run (the
// synthetic-boundary models have no meniscus; the test checks that the wall stayed dry).
LammCell CellOf(const CheckCase& c) {
    LammCell cell;
    cell.rpm = c.rpm;
    cell.start = c.start;
    cell.bottom = 7.2;
    if (c.start == LammStart::Uniform) {
        cell.meniscus = 5.9;
    } else {
        cell.meniscus = 5.8;
        cell.layerRadius = 6.3;
    }
    return cell;
}

// Where the models' boundary starts: the meniscus, or the radius of the synthetic boundary.
double ModelMeniscus(const LammCell& cell) {
    return cell.start == LammStart::Uniform ? cell.meniscus : cell.layerRadius;
}

double Sigma(const LammCell& cell, const LammSpecies& species) {
    return SedimentationSeconds(species) * AngularVelocitySquared(cell.rpm);
}

double Epsilon(const LammCell& cell, const LammSpecies& species) {
    const double rm = ModelMeniscus(cell);
    return 2 * species.diffusion / (Sigma(cell, species) * rm * rm);
}

double TotalLoading(const CheckCase& c) {
    double sum = 0;
    for (const LammSpecies& s : c.species) sum += s.loading;
    return sum;
}

// ---------------------------------------------------------------- the numerical reference

// One species in its cell on its grid.
struct SpeciesRun {
    LammCell cell;
    LammSpecies species;
    LammGrid grid;
};

// A mixture solved species by species (the species do not interact), each in its own
// cell on its own grid.
class Mixture {
  public:
    explicit Mixture(const std::vector<SpeciesRun>& runs) {
        for (const SpeciesRun& run : runs) solvers_.emplace_back(run.cell, run.species, run.grid);
    }
    void AdvanceTo(double time) {
        for (LammSolver& s : solvers_) s.AdvanceTo(time);
    }
    double At(double radius) const {
        double sum = 0;
        for (const LammSolver& s : solvers_) sum += s.ConcentrationAt(radius);
        return sum;
    }

  private:
    std::vector<LammSolver> solvers_;
};

// Each species on the solver's suggested grid with its cells multiplied by radialFineness.
std::vector<SpeciesRun> ReferenceRuns(const LammCell& cell, const std::vector<LammSpecies>& species,
                                      double radialFineness) {
    std::vector<SpeciesRun> runs;
    for (const LammSpecies& s : species) {
        LammGrid grid = SuggestLammGrid(cell, s);
        grid.cellCount =
            static_cast<std::size_t>(std::llround(static_cast<double>(grid.cellCount) * radialFineness));
        runs.push_back({cell, s, grid});
    }
    return runs;
}

// The same runs on grids half as fine in dr and dt.
std::vector<SpeciesRun> HalfAsFine(std::vector<SpeciesRun> runs) {
    for (SpeciesRun& run : runs) run.grid = run.grid.Refined(0.5);
    return runs;
}

// The same runs with each cell's bottom moved outward by a whole number of its grid's
// cells (at least `extension` cm) and the grid extended by those cells: on the common part
// of the two cells the cells and steps are identical, so the two solutions differ only by
// the influence of the nearer bottom.
std::vector<SpeciesRun> Lengthened(std::vector<SpeciesRun> runs, double extension) {
    for (SpeciesRun& run : runs) {
        const double width = (run.cell.bottom - run.cell.meniscus) / static_cast<double>(run.grid.cellCount);
        const auto extra = static_cast<std::size_t>(std::ceil(extension / width));
        run.cell.bottom += static_cast<double>(extra) * width;
        run.grid.cellCount += extra;
    }
    return runs;
}

// ---------------------------------------------------------------- the models

ParameterVector RunParameters(ModelKind kind, const LammCell& cell, const std::vector<LammSpecies>& species) {
    ParameterVector p = ParameterVector::ForModel(kind, static_cast<int>(species.size()));
    p.values[kMeniscusSlot] = ModelMeniscus(cell);
    if (HasBottomAndSlope(kind)) p.values[kBottomSlot] = cell.bottom;
    // k of models S and M, the base line and the slope stay 0.
    for (int j = 1; j <= p.components; ++j) {
        const LammSpecies& s = species[static_cast<std::size_t>(j - 1)];
        const ComponentSlots slots = p.Slots(j);
        p.values[slots.amplitude] = s.loading;
        p.values[slots.svedberg] = Sigma(cell, s);
        p.values[slots.diffusion] = s.diffusion;
    }
    return p;
}

TraceContext ScanAt(double time, double firstRadius) {
    TraceContext trace;
    trace.omega2Rel = 1;
    trace.scanStartTime = time;
    trace.firstRadius = firstRadius;
    return trace;
}

// ---------------------------------------------------------------- the comparison

// The largest deviation over a set of points, and where it was.
struct Deviation {
    double largest = 0;
    double time = 0, radius = 0;
    void Take(double value, double t, double r) {
        if (value > largest) largest = value, time = t, radius = r;
    }
};

std::string Sci(double x) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2e", x);
    return text;
}

std::ostream& operator<<(std::ostream& out, const Deviation& d) {
    return out << Sci(d.largest) << " at t = " << d.time << " s, r = " << d.radius << " cm";
}

// Radii 0.0005 cm apart (several points across the steepest boundary of the table) from
// the meniscus to the bottom.
std::vector<double> CellRadii(const LammCell& cell) {
    std::vector<double> radii;
    const int count = static_cast<int>(std::lround((cell.bottom - cell.meniscus) / 0.0005));
    for (int i = 0; i <= count; ++i)
        radii.push_back(cell.meniscus + (cell.bottom - cell.meniscus) * i / count);
    return radii;
}

// A difference in units of the loading concentration, or relative to the local value where
// the solution is above the loading (the accumulation at the bottom, which reaches
// hundreds of times the loading).
double Scaled(double difference, double lamm, double loading) {
    return std::fabs(difference) / std::max(loading, std::fabs(lamm));
}

// The bottom has had an effect at a radius when the solution there differs from that of
// the longer cell by more than this part of the loading (about the solver's own accuracy,
// so the range ends where the bottom's influence could first be told apart).
constexpr double kBottomInfluence = 1e-5;
// How far the longer cell's bottom lies beyond the real one. A bottom's influence reaches
// at most 0.6 cm inward in this table (the slow species at 12000 s), so the longer cell's
// own bottom stays out of the real cell; with 2 cm the ranges found are the same.
constexpr double kLongerBy = 1.0;  // cm

// What one run's comparison found.
struct Measurement {
    std::vector<Deviation> deviation;  // per model of the case, up to where the bottom has had an effect
    std::vector<Deviation> bottomDeviation;  // per model with a bottom term, beyond it
    Deviation referenceError, referenceBottomError;
    std::vector<double> bottomReached;  // per scan time: first radius the bottom has changed, cm
    double wallConcentration = 0;       // largest concentration at the cell's meniscus over the scans
};

// Solves the case and compares every model of it at every scan time; `adjust` may change
// the models' parameters (to show what the comparison detects).
Measurement Measure(const CheckCase& c, void (*adjust)(ParameterVector&) = nullptr) {
    const LammCell cell = CellOf(c);
    const double loading = TotalLoading(c);

    // The reference; the same grids half as fine, whose difference from the reference is
    // about three times the reference's error (second order in dr and dt); and the half-
    // fine solution of a longer cell, which tells where the bottom has had an effect.
    const std::vector<SpeciesRun> runs = ReferenceRuns(cell, c.species, c.radialFineness);
    Mixture reference(runs);
    Mixture halfFine(HalfAsFine(runs));
    Mixture longer(Lengthened(HalfAsFine(runs), kLongerBy));

    const std::vector<double> radii = CellRadii(cell);
    Measurement out;
    out.deviation.resize(c.models.size());
    out.bottomDeviation.resize(c.models.size());
    const ModelContext context;  // no slit, no diffusion time
    for (double t : c.times) {
        reference.AdvanceTo(t);
        halfFine.AdvanceTo(t);
        longer.AdvanceTo(t);
        std::vector<double> lamm, coarse;
        for (double r : radii) lamm.push_back(reference.At(r)), coarse.push_back(halfFine.At(r));
        std::size_t untouched = 0;  // radii [0, untouched) are untouched by the bottom
        while (untouched < radii.size() &&
               std::fabs(longer.At(radii[untouched]) - coarse[untouched]) <= kBottomInfluence * loading)
            ++untouched;
        out.bottomReached.push_back(untouched < radii.size() ? radii[untouched] : cell.bottom);
        out.wallConcentration = std::max(out.wallConcentration, lamm.front());
        for (std::size_t i = 0; i < radii.size(); ++i)
            (i < untouched ? out.referenceError : out.referenceBottomError)
                .Take(Scaled((coarse[i] - lamm[i]) / 3, lamm[i], loading), t, radii[i]);

        const TraceContext trace = ScanAt(t, cell.meniscus);
        for (std::size_t m = 0; m < c.models.size(); ++m) {
            const ModelKind kind = c.models[m].kind;
            ParameterVector p = RunParameters(kind, cell, c.species);
            if (adjust) adjust(p);
            const std::size_t end = HasBottomAndSlope(kind) ? radii.size() : untouched;
            const std::vector<Real> values = PlotCurve(context, p, trace, std::span(radii.data(), end));
            for (std::size_t i = 0; i < end; ++i)
                (i < untouched ? out.deviation : out.bottomDeviation)[m].Take(
                    Scaled(static_cast<double>(values[i]) - lamm[i], lamm[i], loading), t, radii[i]);
        }
    }
    return out;
}

class ModelsAgainstLamm : public ::testing::TestWithParam<CheckCase> {};

TEST_P(ModelsAgainstLamm, DeviationStaysWithinWhatTheModelReaches) {
    const CheckCase& c = GetParam();
    const LammCell cell = CellOf(c);
    ASSERT_EQ(CheckLammCell(cell), "");
    for (const LammSpecies& s : c.species) ASSERT_EQ(CheckLammSpecies(s), "");
    const Measurement m = Measure(c);

    // The measured table of this run.
    std::cout << c.name << ": epsilon";
    for (const LammSpecies& s : c.species) std::cout << " " << Sci(Epsilon(cell, s));
    std::cout << "; the bottom has reached";
    for (double r : m.bottomReached) std::cout << " " << r;
    std::cout << " cm\n  reference error " << m.referenceError << "; bottom region " << m.referenceBottomError
              << "\n";
    for (std::size_t k = 0; k < c.models.size(); ++k) {
        const ModelTolerance& row = c.models[k];
        const std::string letter(1, ModelLetter(row.kind));
        std::cout << "  " << letter << "  " << m.deviation[k] << " (tolerance " << Sci(row.tolerance) << ")";
        ::testing::Test::RecordProperty(letter, Sci(m.deviation[k].largest));
        EXPECT_LE(m.deviation[k].largest, row.tolerance)
            << c.name << ", model " << letter << ": " << m.deviation[k];
        if (HasBottomAndSlope(row.kind)) {
            std::cout << "; bottom region " << m.bottomDeviation[k] << " (tolerance "
                      << Sci(row.bottomTolerance) << ")";
            ::testing::Test::RecordProperty(letter + "_bottom", Sci(m.bottomDeviation[k].largest));
            EXPECT_LE(m.bottomDeviation[k].largest, row.bottomTolerance)
                << c.name << ", model " << letter << " in the bottom region: " << m.bottomDeviation[k];
        }
        std::cout << "\n";
    }
    ::testing::Test::RecordProperty("reference_error", Sci(m.referenceError.largest));
    EXPECT_LE(m.referenceError.largest, c.referenceTolerance)
        << c.name << ": reference error " << m.referenceError;
    EXPECT_LE(m.referenceBottomError.largest, c.referenceBottomTolerance)
        << c.name << ": reference error in the bottom region " << m.referenceBottomError;
    // The synthetic-boundary models have no meniscus: the cell's wall must stay dry.
    if (c.start == LammStart::SyntheticBoundary) {
        EXPECT_LT(m.wallConcentration, kBottomInfluence * TotalLoading(c)) << c.name;
    }
    // The range untouched by the bottom holds the boundary of every species (the run's
    // times are chosen before the bottom reaches it).
    double fastest = 0;
    for (const LammSpecies& s : c.species) fastest = std::max(fastest, Sigma(cell, s));
    for (std::size_t k = 0; k < c.times.size(); ++k) {
        const double midpoint = ModelMeniscus(cell) * std::exp(fastest * c.times[k]);
        EXPECT_GT(m.bottomReached[k], midpoint + 0.05) << c.name << ", t = " << c.times[k];
    }
}

using K = ModelKind;

// 4.4 S, 6e-7 cm^2/s at 50000 rpm (a typical protein), 20 S, 3e-7 cm^2/s (a fast species
// with a sharp boundary) and 1 S, 1e-6 cm^2/s at 20000 rpm (a slow, diffusion-dominated one).
const LammSpecies kProtein{4.4, 6e-7, 1.0};
const LammSpecies kFast{20.0, 3e-7, 1.0};
const LammSpecies kSlow{1.0, 1e-6, 1.0};

// Every tolerance is the measured deviation plus about 20 %. Where a model comes within
// twice the reference's own error ("at the reference"), the deviation is mostly the
// solver's and the tolerance only says the model is at least that accurate.
//
// N and C share the meniscus term, an approximate solution whose error is largest in the
// depletion zone next to the meniscus; N's bottom term is an empirical approximation,
// least accurate in a thin, steep accumulation layer. M (with k = 0) uses Fujita's form of
// the boundary with a meniscus correction and deviates a little more than C. O (Holladay)
// and D (Philo, with an empirical correction 1 + 0.2487 tau of the boundary's width) are
// simpler Faxen-type approximations; O is the coarsest of them. H, S and R's boundary term
// describe the synthetic boundary closely (S's plateau lies about 7e-5 below the radial
// dilution); P, the "lnx-tau" form, takes the diffusion term at the radius rm (constant
// coefficients in ln r) and is the coarsest.
const CheckCase kCases[] = {
    // epsilon 2.9e-3. Reference 3.0e-5, 1.3e-4 relative in the bottom layer.
    {.name = "ProteinStandard",
     .start = LammStart::Uniform,
     .rpm = 50000,
     .species = {kProtein},
     .times = {600, 2400, 6000},
     .radialFineness = 1,
     .referenceTolerance = 4e-5,
     .referenceBottomTolerance = 2e-4,
     .models = {{K::N, 2.7e-4, 1.8e-2},  // 2.2e-4 on the meniscus side of the boundary; 1.45 % of the
                                         // local value at the bottom
                {K::C, 2.7e-4},          // 2.2e-4 on the meniscus side of the boundary at 2400 s
                {K::M, 3.3e-4},          // 2.7e-4 in the boundary at 6000 s
                {K::O, 2.1e-2},          // 1.75e-2 in the boundary at 6000 s
                {K::D, 3.1e-3}}},        // 2.5e-3 in the boundary at 6000 s
    // epsilon 3.1e-4, a sharp boundary: the reference on twice the cells, 4.1e-5 (mostly
    // from the time steps now), 1.7e-4 relative in the bottom layer.
    {.name = "FastStandard",
     .start = LammStart::Uniform,
     .rpm = 50000,
     .species = {kFast},
     .times = {300, 800, 1500},
     .radialFineness = 2,
     .referenceTolerance = 5e-5,
     .referenceBottomTolerance = 2e-4,
     .models = {{K::N, 4.8e-5, 6.4e-2},  // 4.0e-5, at the reference; 5.3 % of the local value in the
                                         // bottom layer, about 0.001 cm thick
                {K::C, 4.8e-5},          // 4.0e-5, at the reference
                {K::M, 5.4e-5},          // 4.5e-5, at the reference
                {K::O, 2.2e-2},          // 1.8e-2 in the boundary
                {K::D, 1.1e-3}}},        // 9.0e-4 in the boundary
    // epsilon 0.13: the boundary spreads faster than it moves. Reference 4e-7.
    {.name = "SlowStandard",
     .start = LammStart::Uniform,
     .rpm = 20000,
     .species = {kSlow},
     .times = {2000, 6000, 12000},
     .radialFineness = 1,
     .referenceTolerance = 1e-6,
     .referenceBottomTolerance = 1e-6,
     .models = {{K::N, 3.3e-4, 5.7e-4},  // 2.75e-4 in the boundary; 4.7e-4 in the broad bottom region
                {K::C, 3.3e-4},          // 2.75e-4 in the boundary
                {K::M, 7.6e-4},          // 6.3e-4 in the boundary
                {K::O, 3.1e-3},          // 2.6e-3 in the boundary
                {K::D, 2.3e-3}}},        // 1.9e-3 in the boundary
    // 0.6 of the protein and 0.4 of the fast species. Reference 1.6e-5, 1.6e-4 relative in
    // the bottom layer.
    {.name = "TwoSpeciesStandard",
     .start = LammStart::Uniform,
     .rpm = 50000,
     .species = {{4.4, 6e-7, 0.6}, {20.0, 3e-7, 0.4}},
     .times = {600, 1500},
     .radialFineness = 2,
     .referenceTolerance = 2e-5,
     .referenceBottomTolerance = 2e-4,
     .models = {{K::N, 1.6e-4, 6.2e-2},  // 1.3e-4 near the meniscus; 5.1 % in the bottom layer
                {K::C, 1.6e-4}}},        // 1.3e-4 near the meniscus
    // epsilon 2.5e-3 (rm = 6.3 cm). Reference 3.7e-5, 1.5e-4 relative in the bottom layer.
    {.name = "ProteinSynthetic",
     .start = LammStart::SyntheticBoundary,
     .rpm = 50000,
     .species = {kProtein},
     .times = {600, 2400, 6000},
     .radialFineness = 1,
     .referenceTolerance = 4.5e-5,
     .referenceBottomTolerance = 2e-4,
     .models = {{K::H, 2.0e-4},            // 1.7e-4 in the boundary at 6000 s
                {K::P, 1.3e-2},            // 1.0e-2 in the boundary
                {K::S, 9.5e-5},            // 7.9e-5 in the plateau
                {K::R, 4.7e-5, 2.0e-2}}},  // 3.9e-5, at the reference; 1.6 % at the bottom
    // epsilon 2.8e-4: the reference on twice the cells, 4.9e-5, 1.7e-4 relative at the bottom.
    {.name = "FastSynthetic",
     .start = LammStart::SyntheticBoundary,
     .rpm = 50000,
     .species = {kFast},
     .times = {300, 800, 1500},
     .radialFineness = 2,
     .referenceTolerance = 6e-5,
     .referenceBottomTolerance = 2e-4,
     .models = {{K::H, 8.0e-5},            // 6.6e-5, at the reference
                {K::P, 1.1e-2},            // 9.2e-3 in the boundary
                {K::S, 6.2e-5},            // 5.1e-5, at the reference
                {K::R, 5.8e-5, 8.7e-2}}},  // 4.8e-5, at the reference; 7.2 % in the bottom layer
    // epsilon 0.12. Reference 2.2e-6.
    {.name = "SlowSynthetic",
     .start = LammStart::SyntheticBoundary,
     .rpm = 20000,
     .species = {kSlow},
     .times = {1000, 3000, 6000},
     .radialFineness = 1,
     .referenceTolerance = 3e-6,
     .referenceBottomTolerance = 2e-6,
     .models = {{K::H, 1.2e-5},            // 9.9e-6 in the boundary
                {K::P, 5.4e-3},            // 4.5e-3 in the boundary
                {K::S, 1.9e-4},            // 1.5e-4 in the boundary
                {K::R, 2.3e-5, 2.8e-4}}},  // 1.9e-5 in the boundary; 2.3e-4 in the broad bottom region
};

INSTANTIATE_TEST_SUITE_P(Runs, ModelsAgainstLamm, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return test.param.name; });

// The tolerances are tight enough to matter: with a Svedberg coefficient 0.5 % off or a
// diffusion coefficient 5 % off, the models that reach a few 1e-4 of the loading in the
// protein run deviate by more than five times their tolerance.
TEST(ComparisonSensitivity, WrongCoefficientsExceedTheTolerances) {
    CheckCase c = kCases[0];
    std::erase_if(c.models, [](const ModelTolerance& row) { return row.tolerance > 1e-3; });
    ASSERT_EQ(c.models.size(), 3u);  // N, C, M
    const Measurement slower = Measure(c, [](ParameterVector& p) { p.values[kSvedbergSlot] *= 0.995; });
    const Measurement broader = Measure(c, [](ParameterVector& p) { p.values[p.diffusionSlot] *= 1.05; });
    for (std::size_t k = 0; k < c.models.size(); ++k) {
        const char letter = ModelLetter(c.models[k].kind);
        EXPECT_GT(slower.deviation[k].largest, 5 * c.models[k].tolerance) << letter << ": s 0.5 % low";
        EXPECT_GT(broader.deviation[k].largest, 5 * c.models[k].tolerance) << letter << ": D 5 % high";
    }
}

}  // namespace
}  // namespace vesk
