#pragma once
// Conversion of typed numeric answers: the standard decimal notation of integers and reals,
// the whole answer (trailing blanks allowed) must be the number.
#include <optional>
#include <string_view>

namespace vesk {

// "42", "+7", "-3", "12  " -> the value; "12.5", "1e3", "4x", "", out of range -> nothing.
std::optional<int> ParseIntAnswer(std::string_view answer);
// "0.73", "1.5e-3", "-2", "5.", ".5" -> the value; "1.2.3", "0x10", "inf", "", out of range -> nothing.
std::optional<double> ParseRealAnswer(std::string_view answer);

}  // namespace vesk
