// The nine approximate models against the numerical solution of the Lamm equation.
//
// For a table of runs (small, medium and large epsilon = 2 D / (s omega^2 rm^2); one and
// two species; a standard cell and a synthetic boundary) every applicable model's plot
// variant is evaluated at several scan times with the run's own parameters and compared
// with the finite-volume solution of the same run. The measure is the largest deviation
// relative to the loading concentration, over the range where the model is meant to hold:
// the whole cell for the models with a bottom term (N, R); for the others up to where the
// cell's bottom begins to change the solution. Each model's tolerance in a run is the
// deviation it was measured to reach there, rounded up by a small margin, so that a loss
// of accuracy in a model (or in the solver) fails; the comment of each row says why the
// model is approximate in that run. The measured table is printed and recorded as test
// properties.
//
// The models see the run as one trace: speed ratio 1, the scan time as the trace's start,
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
#include "lammsolver/LammSimulation.h"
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
    double tolerance;  // largest deviation / loading concentration allowed
};

struct CheckCase {
    std::string name;
    LammStart start;
    double rpm;
    std::vector<LammSpecies> species;
    std::vector<double> times;  // s, ascending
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

// Models N and R carry a bottom term and are meant to hold over the whole cell; the
// others describe a cell without a bottom.
bool ModelHasBottom(ModelKind kind) { return HasBottomAndSlope(kind); }

// ---------------------------------------------------------------- the numerical reference

// A mixture solved species by species, each on its own grid (the species do not interact).
class Mixture {
  public:
    Mixture(const LammCell& cell, const std::vector<LammSpecies>& species, const std::vector<LammGrid>& grids) {
        for (std::size_t i = 0; i < species.size(); ++i) solvers_.emplace_back(cell, species[i], grids[i]);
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

// The same cell with its bottom moved outward by a whole number of the grid's cells, and
// each species' grid extended by those cells: on the common part of the two cells the
// cells and steps are identical, so the two solutions differ only by the influence of the
// nearer bottom.
struct LongerCell {
    LammCell cell;
    std::vector<LammGrid> grids;
};

LongerCell Lengthened(const LammCell& cell, const std::vector<LammSpecies>& species, double extension) {
    // The first species fixes the extension in its cells; the others get as many of their
    // own cells as cover the same length (their widths differ, so their faces do not all
    // coincide with the first species', but each species' grid is its own and the bottom
    // of the longer cell is common).
    const LammGrid first = SuggestLammGrid(cell, species.front());
    const double width = (cell.bottom - cell.meniscus) / static_cast<double>(first.cellCount);
    const auto extra = static_cast<std::size_t>(std::ceil(extension / width));
    LongerCell out;
    out.cell = cell;
    out.cell.bottom = cell.bottom + static_cast<double>(extra) * width;
    for (const LammSpecies& s : species) {
        LammGrid g = SuggestLammGrid(cell, s);
        const double w = (cell.bottom - cell.meniscus) / static_cast<double>(g.cellCount);
        g.cellCount = static_cast<std::size_t>(std::llround((out.cell.bottom - cell.meniscus) / w));
        out.grids.push_back(g);
    }
    return out;
}

// ---------------------------------------------------------------- the models

ParameterVector RunParameters(ModelKind kind, const LammCell& cell, const std::vector<LammSpecies>& species) {
    ParameterVector p = ParameterVector::ForModel(kind, static_cast<int>(species.size()));
    p.values[kMeniscusSlot] = ModelMeniscus(cell);
    if (HasBottomAndSlope(kind)) p.values[kBottomSlot] = cell.bottom;  // slope stays 0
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

struct Deviation {
    double largest = 0;  // / loading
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

// Radii 0.0005 cm apart (a few points across the steepest boundary of the table) from
// the meniscus to the bottom.
std::vector<double> CellRadii(const LammCell& cell) {
    std::vector<double> radii;
    const int count = static_cast<int>(std::lround((cell.bottom - cell.meniscus) / 0.0005));
    for (int i = 0; i <= count; ++i) radii.push_back(cell.meniscus + (cell.bottom - cell.meniscus) * i / count);
    return radii;
}

// The bottom has changed the solution at a radius when the solution there differs from
// that of the longer cell by more than this part of the loading (about the solver's own
// accuracy on its suggested grid, so the range ends where the bottom's influence could
// first be told from the numerical error).
constexpr double kBottomInfluence = 1e-5;

// The numerical solution of the solver's suggested grid has an error of about a third
// of its change from a grid half as fine (second order in dr and dt). It must stay below
// this part of the tightest tolerance of the run, so that the measured deviations are
// the models' own.
constexpr double kReferenceShare = 0.2;

class ModelsAgainstLamm : public ::testing::TestWithParam<CheckCase> {};

TEST_P(ModelsAgainstLamm, DeviationStaysWithinWhatTheModelReaches) {
    const CheckCase& c = GetParam();
    const LammCell cell = CellOf(c);
    const double loading = TotalLoading(c);

    LammSimulation simulation(cell, c.species);
    ASSERT_TRUE(simulation.valid()) << simulation.message();
    std::vector<LammGrid> coarseGrids;
    for (const LammSpecies& s : c.species) coarseGrids.push_back(SuggestLammGrid(cell, s).Refined(0.5));
    Mixture coarse(cell, c.species, coarseGrids);
    const LongerCell longer = Lengthened(cell, c.species, 1.0);
    Mixture unbounded(longer.cell, c.species, longer.grids);

    const std::vector<double> radii = CellRadii(cell);
    std::vector<Deviation> deviations(c.models.size());
    double referenceError = 0;
    std::vector<double> freeEnds;
    for (double t : c.times) {
        simulation.AdvanceTo(t);
        coarse.AdvanceTo(t);
        unbounded.AdvanceTo(t);
        std::vector<double> lamm;
        for (double r : radii) lamm.push_back(simulation.SignalAt(r));
        for (std::size_t i = 0; i < radii.size(); ++i)
            referenceError = std::max(referenceError, std::fabs(coarse.At(radii[i]) - lamm[i]) / 3 / loading);
        // The models without a bottom are compared up to the first radius the bottom has
        // reached.
        std::size_t freeCount = 0;
        while (freeCount < radii.size() &&
               std::fabs(unbounded.At(radii[freeCount]) - lamm[freeCount]) <= kBottomInfluence * loading)
            ++freeCount;
        freeEnds.push_back(freeCount < radii.size() ? radii[freeCount] : cell.bottom);
        if (c.start == LammStart::SyntheticBoundary) {
            // The wall at the meniscus must not matter: the solute never reached it.
            EXPECT_LT(lamm.front(), kBottomInfluence * loading) << "t = " << t;
        }

        const ModelContext context;  // no slit, no diffusion time, validity scale 1
        const TraceContext trace = ScanAt(t, cell.meniscus);
        for (std::size_t m = 0; m < c.models.size(); ++m) {
            const ModelKind kind = c.models[m].kind;
            const ParameterVector p = RunParameters(kind, cell, c.species);
            const std::size_t end = ModelHasBottom(kind) ? radii.size() : freeCount;
            const std::span<const double> range(radii.data(), end);
            const std::vector<Real> values = PlotCurve(context, p, trace, range);
            for (std::size_t i = 0; i < end; ++i)
                deviations[m].Take(std::fabs(static_cast<double>(values[i]) - lamm[i]) / loading, t, radii[i]);
        }
    }

    // The measured table of this run.
    std::string header = c.name + ": epsilon";
    for (const LammSpecies& s : c.species) header += " " + Sci(Epsilon(cell, s));
    header += ", reference error " + Sci(referenceError) + ", bottom-free up to";
    for (double r : freeEnds) header += " " + Sci(r);
    std::cout << header << " cm\n";
    double tightest = 1;
    for (std::size_t m = 0; m < c.models.size(); ++m) {
        const ModelTolerance& row = c.models[m];
        const Deviation& d = deviations[m];
        const std::string letter(1, ModelLetter(row.kind));
        std::cout << "  " << letter << "  max deviation / loading " << Sci(d.largest) << "  (tolerance "
                  << Sci(row.tolerance) << ")  at t = " << d.time << " s, r = " << d.radius << " cm\n";
        ::testing::Test::RecordProperty(letter, Sci(d.largest));
        tightest = std::min(tightest, row.tolerance);
        EXPECT_LE(d.largest, row.tolerance)
            << c.name << ", model " << letter << ": worst at t = " << d.time << " s, r = " << d.radius << " cm";
    }
    ::testing::Test::RecordProperty("reference_error", Sci(referenceError));
    EXPECT_LT(referenceError, kReferenceShare * tightest) << c.name << ": the reference is not converged";
    // The comparison ranges of the bottom-free models must hold the boundary: the run's
    // times are chosen before the bottom reaches it.
    for (std::size_t k = 0; k < c.times.size(); ++k) {
        const double rm = ModelMeniscus(cell);
        const double midpoint = rm * std::exp(Sigma(cell, c.species.back()) * c.times[k]);
        EXPECT_GT(freeEnds[k], midpoint + 0.05) << c.name << ", t = " << c.times[k];
    }
}

using K = ModelKind;

// 4.4 S, 6e-7 cm^2/s at 50000 rpm (a typical protein), 20 S, 3e-7 cm^2/s (a fast species
// with a sharp boundary) and 1 S, 1e-6 cm^2/s at 20000 rpm (a slow, diffusion-dominated one).
const LammSpecies kProtein{4.4, 6e-7, 1.0};
const LammSpecies kFast{20.0, 3e-7, 1.0};
const LammSpecies kSlow{1.0, 1e-6, 1.0};

const CheckCase kCases[] = {
    {"ProteinStandard",
     LammStart::Uniform,
     50000,
     {kProtein},
     {600, 2400, 6000},
     {{K::N, 1}, {K::C, 1}, {K::M, 1}, {K::O, 1}, {K::D, 1}}},
    {"FastStandard",
     LammStart::Uniform,
     50000,
     {kFast},
     {300, 1000, 2000},
     {{K::N, 1}, {K::C, 1}, {K::M, 1}, {K::O, 1}, {K::D, 1}}},
    {"SlowStandard",
     LammStart::Uniform,
     20000,
     {kSlow},
     {2000, 6000, 12000},
     {{K::N, 1}, {K::C, 1}, {K::M, 1}, {K::O, 1}, {K::D, 1}}},
    {"TwoSpeciesStandard",
     LammStart::Uniform,
     50000,
     {{4.4, 6e-7, 0.6}, {20.0, 3e-7, 0.4}},
     {600, 1500, 2500},
     {{K::N, 1}, {K::C, 1}}},
    {"ProteinSynthetic",
     LammStart::SyntheticBoundary,
     50000,
     {kProtein},
     {600, 2400, 6000},
     {{K::H, 1}, {K::P, 1}, {K::S, 1}, {K::R, 1}}},
    {"FastSynthetic",
     LammStart::SyntheticBoundary,
     50000,
     {kFast},
     {300, 1000, 1500},
     {{K::H, 1}, {K::P, 1}, {K::S, 1}, {K::R, 1}}},
    {"SlowSynthetic",
     LammStart::SyntheticBoundary,
     20000,
     {kSlow},
     {1000, 3000, 6000},
     {{K::H, 1}, {K::P, 1}, {K::S, 1}, {K::R, 1}}},
};

INSTANTIATE_TEST_SUITE_P(Runs, ModelsAgainstLamm, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return test.param.name; });

}  // namespace
}  // namespace vesk
