#pragma once
// The empirical scale of the validity test of models N and R, a function of the
// meniscus radius: 0.335 + 0.7826 exp(-k L^2), L = ln((x - 6.3114)(a^2 - 1) / a / w + 1),
// a = 2.1309, w = 0.751, k = ln 2 / (ln a)^2. Its maximum 1.1176 lies at x = 6.3114 cm;
// at or below about 5.859 cm the logarithm's argument is floored at 1e-300 and the
// result is the floor 0.335.

namespace vesk {

double ValidityScale(double meniscusRadius);

}  // namespace vesk
