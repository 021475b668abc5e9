#pragma once
// Checks a simulated run before it is solved.
#include <string>
#include <vector>

#include "lammsolver/LammCell.h"
#include "lammsolver/LammGrid.h"
#include "lammsolver/LammSpecies.h"

namespace vesk {

// An empty string when the cell and species can be solved, else a message saying what is
// wrong (for example "the bottom (6.0000 cm) must lie beyond the meniscus (6.5000 cm)").
std::string CheckLammCell(const LammCell& cell);
std::string CheckLammSpecies(const LammSpecies& species);
// Also checks the grid: at least 4 cells, positive steps, non-negative growth.
std::string CheckLammGrid(const LammGrid& grid);

}  // namespace vesk
