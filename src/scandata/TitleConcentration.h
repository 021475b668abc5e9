#pragma once
// The loading concentration written in the title of a reference scan, for example
// "BSA 0.5 mg/ml", "BSA c =0.5" or "BSA ~0.5mg".
#include <optional>
#include <string_view>

namespace vesk {

// The first number in the title that follows a blank (a '~' or '=' right after a blank
// counts as a blank) and begins with a digit followed by a digit or '.': it runs from that
// digit up to the first character below '+' or from 'F' upward in character order (so a
// blank, a lower-case unit or "F" ends it). A number glued to a letter ("c=0.5") or a
// single digit ("5 mg") is not taken. A candidate that is no valid number or is 0 is
// passed over, so that no division by zero can follow.
std::optional<double> FindTitleConcentration(std::string_view title);

}  // namespace vesk
