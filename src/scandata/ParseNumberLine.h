#pragma once
// The number-line parser of the scan reader and of every dialogue that reads a list of
// numbers.
//
// A token is a maximal run of characters whose upper-case form has a code from 43 ('+')
// to 69 ('E'): '+', ',', '-', '.', '/', the digits, ':' ';' '<' '=' '>' '?' '@' and the
// letters A-E / a-e. Every other character separates tokens. Each token must be a
// decimal real number ([sign] digits [. digits] [E [sign] digits], either exponent letter
// case); one token that is not makes the whole line yield no numbers. The whole line is
// scanned: callers compare `count` with the number they want.
#include <string>
#include <string_view>

#include "common/OneBased.h"

namespace vesk {

struct NumberLine {
    OneBased<double> numbers;  // numbers[1..count], in line order
    int count = 0;
    // Console mode only: the typed line had '-' at position 2, 3 or 4 (a range "3-7").
    bool rangeFlag = false;
    // The text that was parsed (in console mode the typed line, the range '-' made a blank).
    std::string text;
};

NumberLine ParseNumberLine(std::string_view line);

// The first two numbers of the line as ParseNumberLine reads them (numbers[1] and [2]),
// without keeping the line or the other numbers: false when it yields fewer than two.
bool FirstTwoNumbers(std::string_view line, double& first, double& second);

// A token converted as a decimal real number; nothing when it is malformed or beyond the
// range of a double. Exposed for the header and title checks.
bool ConvertNumberToken(std::string_view token, double& value);

}  // namespace vesk
