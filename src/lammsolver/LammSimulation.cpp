#include "lammsolver/LammSimulation.h"

#include "lammsolver/LammGrid.h"
#include "lammsolver/LammSetupCheck.h"

namespace vesk {

LammSimulation::LammSimulation(const LammCell& cell, const std::vector<LammSpecies>& species,
                               double fineness) {
    message_ = CheckLammCell(cell);
    if (message_.empty() && species.empty()) message_ = "no species to simulate";
    for (std::size_t i = 0; message_.empty() && i < species.size(); ++i) {
        const std::string problem = CheckLammSpecies(species[i]);
        if (!problem.empty()) message_ = "species " + std::to_string(i + 1) + ": " + problem;
    }
    if (!(fineness >= 1.0)) message_ = "the grid fineness must be at least 1";
    if (!message_.empty()) return;
    solvers_.reserve(species.size());
    for (const LammSpecies& one : species)
        solvers_.emplace_back(cell, one, SuggestLammGrid(cell, one, fineness));
}

void LammSimulation::AdvanceTo(double time) {
    for (LammSolver& solver : solvers_) solver.AdvanceTo(time);
    time_ = time;
}

double LammSimulation::SignalAt(double radius) const {
    double sum = 0.0;
    for (const LammSolver& solver : solvers_) sum += solver.ConcentrationAt(radius);
    return sum;
}

}  // namespace vesk
