#include "scandata/TitleConcentration.h"

#include "scandata/ParseNumberLine.h"

namespace vesk {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool FollowsBlank(std::string_view title, std::size_t i) {
    if (i >= 1 && title[i - 1] == ' ') return true;
    return i >= 2 && (title[i - 1] == '~' || title[i - 1] == '=') && title[i - 2] == ' ';
}

bool InNumber(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code >= '+' && code < 'F';
}

}  // namespace

std::optional<double> FindTitleConcentration(std::string_view title) {
    for (std::size_t i = 0; i + 1 < title.size(); ++i) {
        if (!IsDigit(title[i]) || !(IsDigit(title[i + 1]) || title[i + 1] == '.')) continue;
        if (!FollowsBlank(title, i)) continue;
        std::size_t end = i;
        while (end < title.size() && InNumber(title[end])) ++end;
        double value = 0;
        if (ConvertNumberToken(title.substr(i, end - i), value) && value != 0) return value;
    }
    return std::nullopt;
}

}  // namespace vesk
