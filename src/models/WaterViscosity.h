#pragma once
// Viscosity of water from the temperature, by the empirical formula
//   X = T + 57.378007 - b^2 (881.44196 b^2 - 422.53176 b + 94.566438 - 655.590298 b^3),
//   b = T / 100, viscosity = 100 * 78.5706 / |X|^2.070493 centipoise,
// about 1.007 cP at 20 degrees Celsius, falling with rising temperature.

namespace vesk {

// temperatureCelsius in degrees Celsius; the result in centipoise.
double WaterViscosity(double temperatureCelsius);

}  // namespace vesk
