#pragma once
// Physical constants of the derived hydrodynamic quantities (CGS units), with the
// values and digits the analysis has always used, so that results stay comparable
// with earlier runs.
#include "common/Real.h"

namespace vesk {

inline constexpr Real kGasConstant = 8.3166e7L;                      // R, erg / (mol K)
inline constexpr Real kBoltzmannConstant = 1.3804e-16L;              // k_B, erg / K
inline constexpr Real kAvogadroNumber = 6.0247e23L;                  // N_A, 1 / mol
inline constexpr Real kCelsiusZero = 273.15L;                        // T_K = T + 273.15
inline constexpr Real kSphereVolumeFactor = 16.755160819145563938L;  // 16 pi / 3

}  // namespace vesk
