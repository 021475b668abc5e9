// libFuzzer target: the number-line parser on any line. The count must match the
// numbers stored, a line that yields numbers must yield finite ones, and the two numbers
// of a data line must be the first two of the parse.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "scandata/ParseNumberLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const vesk::NumberLine n = vesk::ParseNumberLine(line);
    if (n.count < 0 || static_cast<std::size_t>(n.count) > n.numbers.size()) std::abort();
    for (int i = 1; i <= n.count; ++i)
        if (!std::isfinite(n.numbers[static_cast<std::size_t>(i)])) std::abort();
    double first = 0, second = 0;
    const bool two = vesk::FirstTwoNumbers(line, first, second);
    if (two != (n.count >= 2)) std::abort();
    if (two && (first != n.numbers[1] || second != n.numbers[2])) std::abort();
    return 0;
}
