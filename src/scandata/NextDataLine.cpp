#include "scandata/NextDataLine.h"

#include <algorithm>
#include <string>

#include "scandata/ParseNumberLine.h"
#include "scandata/ReadScanLine.h"

namespace vesk {

namespace {
bool IsBlankLine(const std::string& line) {
    return std::all_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}
}  // namespace

std::optional<DataLine> NextDataLine(std::istream& in) {
    for (;;) {
        const std::optional<std::string> line = ReadScanLine(in);
        if (!line) return std::nullopt;
        if (IsBlankLine(*line)) continue;
        const NumberLine parsed = ParseNumberLine(*line);
        DataLine d;
        if (parsed.count >= 2) {
            d.valid = true;
            d.radius = parsed.numbers[1];
            d.signal = parsed.numbers[2];
        }
        return d;
    }
}

}  // namespace vesk
