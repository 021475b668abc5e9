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

std::optional<DataLine> NextDataLine(std::istream& in, std::string& buffer) {
    while (ReadScanLine(in, buffer)) {
        if (IsBlankLine(buffer)) continue;
        DataLine d;
        d.valid = FirstTwoNumbers(buffer, d.radius, d.signal);
        if (!d.valid) d.radius = d.signal = 0;
        return d;
    }
    return std::nullopt;
}

std::optional<DataLine> NextDataLine(std::istream& in) {
    std::string buffer;
    return NextDataLine(in, buffer);
}

}  // namespace vesk
