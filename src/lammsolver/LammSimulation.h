#pragma once
// A mixture of ideal non-interacting species in one cell: one LammSolver per species (the
// Lamm equation is linear and the species do not interact), each on its own suggested
// grid, and the signal as the sum of their concentrations.
#include <cstddef>
#include <string>
#include <vector>

#include "lammsolver/LammCell.h"
#include "lammsolver/LammSolver.h"
#include "lammsolver/LammSpecies.h"

namespace vesk {

class LammSimulation {
  public:
    // Checks the cell and the species; message() says what is wrong when !valid().
    // fineness >= 1 refines every species' suggested grid by that factor.
    LammSimulation(const LammCell& cell, const std::vector<LammSpecies>& species, double fineness = 1.0);

    bool valid() const { return message_.empty(); }
    const std::string& message() const { return message_; }

    // Times must not decrease from call to call.
    void AdvanceTo(double time);
    double time() const { return time_; }
    // Sum of all species' concentrations at the radius (0 outside the cell).
    double SignalAt(double radius) const;

    std::size_t speciesCount() const { return solvers_.size(); }
    const LammSolver& solver(std::size_t index) const { return solvers_[index]; }

  private:
    std::string message_;
    std::vector<LammSolver> solvers_;
    double time_ = 0.0;
};

}  // namespace vesk
