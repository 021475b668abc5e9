#pragma once
// The sedimentation coefficient that carries a boundary from the meniscus to a radius.

namespace vesk {

// ln(radius / meniscus) / (omega2First * meanTime), in Svedberg (10^-13 s).
// meanTime in s, omega2First in rad^2/s^2; the product must not be 0.
double BridgmanS(double radius, double meanTime, double meniscus, double omega2First);

}  // namespace vesk
