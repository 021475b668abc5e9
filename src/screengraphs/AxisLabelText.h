#pragma once
// Axis label texts: the number of decimals chosen from the labelled tick values, and the
// text of one label.
#include <string>
#include <vector>

namespace vesk {

// Decimals of labels with these values (in drawing order): each value as an integer
// number of 1e-4 units (T(v 10000 + tolerance), for negative values - tolerance), its
// decimal text without up to four trailing "0"; m the longest of these; decimals =
// m - (length of the last text before removal) + 4. No values: 4.
int LabelDecimals(const std::vector<double>& values, double tolerance);

// The text of a label: n = T(value x factor + tolerance) (for a negative value
// - tolerance); the digits of |n| padded with "0" to at least `decimals` characters, a
// "." before the last `decimals` digits (none when decimals is 0), a "0" before a
// leading "."; "-" in front for a negative n.
std::string AxisLabelText(double value, int decimals, double factor, double tolerance);

// The tolerances of the abscissa and of the ordinate labels.
inline constexpr double kXLabelDecimalsTolerance = 0.99;
inline constexpr double kXLabelTextTolerance = 0.999;
inline constexpr double kYLabelTolerance = 0.99999;

}  // namespace vesk
