#pragma once
// Empirical corrections of the bottom-boundary term of models N and R, as functions of
// the dimensionless diffusion parameter epsilon = 2 D / (s omega^2 rm^2).

namespace vesk {

// A correction value and the slope the models use for its derivative by epsilon.
struct CorrectionValue {
    double value = 0;
    double slope = 0;
};

// Y1 = 0.01 (0.005675128 / e + 4.549217 - 2.4876e-6 / e^2) and its fitted slope
// Y1d = 0.01 (-0.0049847 / e^2 + 3.4e-6 / e^3). Y1d is a fit of its own, not the exact
// derivative of Y1; the models use it as it stands. Computed in long double.
CorrectionValue BottomCorrection1(double epsilon);

// Y2 = 0.11175 + 5.8038 exp(-0.2093611 L^2), L = ln(0.0003345587 (1e6 epsilon - 3459) + 1),
// a log-normal peak of 5.91555 at epsilon = 0.003459, and its exact derivative Y2d by
// epsilon. Below epsilon of about 0.00047 the logarithm's argument is floored at 1e-300
// and the result is Y2 = 0.11175, Y2d = 0. Computed in double.
CorrectionValue BottomCorrection2(double epsilon);

}  // namespace vesk
