#include "screengraphs/AxisLabelText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vesk {

namespace {

constexpr double kIntegerLimit = 9.0e18;

long long TruncToInteger(double v) {
    if (std::isnan(v)) return 0;
    return static_cast<long long>(std::trunc(std::clamp(v, -kIntegerLimit, kIntegerLimit)));
}

long long Tolerant(double scaled, double tolerance) {
    return TruncToInteger(scaled >= 0 ? scaled + tolerance : scaled - tolerance);
}

}  // namespace

int LabelDecimals(const std::vector<double>& values, double tolerance) {
    std::size_t longest = 0;
    std::size_t lastLength = 0;
    for (double value : values) {
        const long long v =
            TruncToInteger(value >= 0 ? value * 10000 + tolerance : value * 10000 - tolerance);
        std::string text = std::to_string(v);
        lastLength = text.size();
        for (int k = 0; k < 4 && !text.empty() && text.back() == '0'; ++k) text.pop_back();
        longest = std::max(longest, text.size());
    }
    return static_cast<int>(longest) - static_cast<int>(lastLength) + 4;
}

std::string AxisLabelText(double value, int decimals, double factor, double tolerance) {
    const long long n = Tolerant(value * factor, tolerance);
    std::string digits = std::to_string(n < 0 ? -n : n);
    if (decimals > 0) {
        const auto d = static_cast<std::size_t>(decimals);
        if (digits.size() < d) digits.insert(0, d - digits.size(), '0');
        digits.insert(digits.size() - d, ".");
        if (digits.front() == '.') digits.insert(0, "0");
    }
    return n < 0 ? "-" + digits : digits;
}

}  // namespace vesk
