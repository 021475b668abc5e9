#include "scandata/ParseNumberLine.h"

#include <charconv>
#include <system_error>

namespace vesk {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Character codes 43 ('+') to 69 ('E') of the upper-case form belong to a token.
bool IsTokenCharacter(char c) {
    auto code = static_cast<unsigned char>(c);
    if (code >= 'a' && code <= 'z') code = static_cast<unsigned char>(code - 'a' + 'A');
    return code >= 43 && code <= 69;
}

// [sign] (digits [. digits*] | . digits) [(E|e) [sign] digits]
bool IsDecimalNumber(std::string_view s) {
    std::size_t i = 0, mantissaDigits = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++mantissaDigits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) ++i, ++mantissaDigits;
    }
    if (mantissaDigits == 0) return false;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t exponentDigits = 0;
        while (i < s.size() && IsDigit(s[i])) ++i, ++exponentDigits;
        if (exponentDigits == 0) return false;
    }
    return i == s.size();
}

}  // namespace

bool ConvertNumberToken(std::string_view token, double& value) {
    if (!IsDecimalNumber(token)) return false;
    // from_chars refuses a leading '+'; it is locale independent, unlike strtod, so a
    // decimal point is a point whatever locale the toolkit has set.
    if (token.front() == '+') token.remove_prefix(1);
    const char* first = token.data();
    const char* last = token.data() + token.size();
    double d = 0;
    const auto [end, ec] = std::from_chars(first, last, d);
    if (end != last) return false;
    if (ec == std::errc()) {
        value = d;
        return true;
    }
    if (ec != std::errc::result_out_of_range) return false;
    // Outside the double range: a magnitude too small becomes what double storage makes of
    // it (a denormal or 0); one too large is refused.
    const auto e = token.find_first_of("eE");
    const bool negativeExponent = e != std::string_view::npos && e + 1 < token.size() && token[e + 1] == '-';
    if (!negativeExponent) return false;
    long double wide = 0;
    const auto [wideEnd, wideEc] = std::from_chars(first, last, wide);
    const bool negative = token.front() == '-';
    value = (wideEc == std::errc() && wideEnd == last) ? static_cast<double>(wide) : (negative ? -0.0 : 0.0);
    return true;
}

namespace {

// Calls take(value) for every token of the line in order; false, and nothing more taken,
// at the first token that is not a number.
template <class Take>
bool ScanNumberTokens(std::string_view line, Take take) {
    std::size_t i = 0;
    while (i < line.size()) {
        if (!IsTokenCharacter(line[i])) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < line.size() && IsTokenCharacter(line[i])) ++i;
        double value = 0;
        if (!ConvertNumberToken(line.substr(start, i - start), value)) return false;
        take(value);
    }
    return true;
}

}  // namespace

NumberLine ParseNumberLine(std::string_view line) {
    NumberLine result;
    result.text = std::string(line);
    if (!ScanNumberTokens(line, [&result](double value) { result.numbers.push_back(value); }))
        result.numbers.clear();
    result.count = result.numbers.count();
    return result;
}

bool FirstTwoNumbers(std::string_view line, double& first, double& second) {
    int count = 0;
    const bool wellFormed = ScanNumberTokens(line, [&](double value) {
        if (count == 0) first = value;
        if (count == 1) second = value;
        ++count;
    });
    return wellFormed && count >= 2;
}

}  // namespace vesk
