#include "console/NumberAnswer.h"

#include <charconv>
#include <system_error>

namespace vesk {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Drops trailing blanks and a leading '+' (which the standard conversion of C++ refuses).
std::string_view Prepare(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    if (!s.empty() && s.front() == '+' && (s.size() < 2 || s[1] != '-')) s.remove_prefix(1);
    return s;
}

// Plain decimal notation only: [-] digits [. digits] [e [+-] digits], at least one digit
// before the exponent. Keeps out the hexadecimal, infinity and NaN forms of from_chars.
bool IsDecimalReal(std::string_view s) {
    std::size_t i = 0, digits = 0;
    if (i < s.size() && s[i] == '-') ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < s.size() && IsDigit(s[i])) ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    return i == s.size();
}

}  // namespace

std::optional<int> ParseIntAnswer(std::string_view answer) {
    const std::string_view s = Prepare(answer);
    if (s.empty()) return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

std::optional<double> ParseRealAnswer(std::string_view answer) {
    std::string_view s = Prepare(answer);
    if (!IsDecimalReal(s)) return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

}  // namespace vesk
