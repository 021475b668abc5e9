#include "scandata/RadialStepFromTitle.h"

#include <algorithm>
#include <string>

#include "scandata/ParseNumberLine.h"

namespace vesk {

namespace {
constexpr int kAttempts = 3;
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

std::optional<double> RadialStepFromTitle(std::string_view title) {
    std::string_view copy = title;
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        if (copy.starts_with("cm/pixel")) {
            std::size_t firstDigit = 0;
            while (firstDigit < copy.size() && !IsDigit(copy[firstDigit])) ++firstDigit;
            copy.remove_prefix(firstDigit);  // no digit at all: the copy becomes empty
        }
        if (copy.starts_with("0.")) {
            std::size_t end = 2;
            while (end < copy.size() && IsDigit(copy[end])) ++end;
            double step = 0;
            if (ConvertNumberToken(copy.substr(0, end), step) && step > 0) return step;
            return std::nullopt;
        }
        copy.remove_prefix(std::min<std::size_t>(2, copy.size()));
    }
    return std::nullopt;
}

}  // namespace vesk
