#pragma once
// The radial step that the instrument software writes into the title of interference
// scans, for example "cm/pixel:  0.00071350165, Sample".
#include <optional>
#include <string_view>

namespace vesk {

// Up to three attempts on a copy of the title: a copy beginning with "cm/pixel" loses its
// characters up to the first digit; a copy that then begins with "0." gives the step
// "0.<digits>"; otherwise the copy loses its first two characters and the next attempt
// starts. A "cm/pixel" title without a digit, or a step that is not above 0, gives nothing.
std::optional<double> RadialStepFromTitle(std::string_view title);

}  // namespace vesk
