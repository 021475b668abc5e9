#pragma once
// One ideal, non-interacting sedimenting species.

namespace vesk {

struct LammSpecies {
    double svedberg = 0.0;   // sedimentation coefficient in Svedberg (1 S = 1e-13 s); negative floats
    double diffusion = 0.0;  // diffusion coefficient in cm^2/s, > 0
    double loading = 0.0;    // loading concentration (signal units: OD or fringes)
};

// Sedimentation coefficient in seconds.
inline double SedimentationSeconds(const LammSpecies& species) { return species.svedberg * 1e-13; }

}  // namespace vesk
