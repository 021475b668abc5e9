#pragma once
// The sector cell and rotor of a simulated sedimentation-velocity run.
#include "common/Real.h"

namespace vesk {

// How the cell is filled at time zero.
enum class LammStart {
    // Standard cell: the solution fills the cell uniformly from meniscus to bottom.
    Uniform,
    // Synthetic boundary: solvent layered over the solution. No solute between the
    // meniscus and layerRadius, the loading concentration beyond it.
    SyntheticBoundary,
};

struct LammCell {
    double meniscus = 6.0;  // cm
    double bottom = 7.2;    // cm
    double rpm = 50000.0;   // rotor speed, constant from time zero (instant full speed)
    LammStart start = LammStart::Uniform;
    double layerRadius = 0.0;  // cm, where the synthetic boundary is formed
};

// omega^2 in rad^2/s^2 from the rotor speed, omega = pi rpm / 30 (the relation the scan
// reader uses to turn a header's omega^2 t back into seconds).
inline double AngularVelocitySquared(double rpm) {
    const Real omega = kPi * static_cast<Real>(rpm) / 30.0L;
    return static_cast<double>(omega * omega);
}

}  // namespace vesk
