#pragma once
// The next data line of a scan file: radius and signal, the first two numbers of the line
// (further numbers, such as a standard deviation, are ignored). Lines holding nothing but
// blanks and control characters (a Ctrl-Z at the end of a DOS file, say) are skipped.
#include <istream>
#include <optional>
#include <string>

namespace vesk {

struct DataLine {
    bool valid = false;  // false: fewer than two numbers, or a malformed number
    double radius = 0;   // cm
    double signal = 0;
};

// Nothing at the end of the file.
std::optional<DataLine> NextDataLine(std::istream& in);
// The same with each line read into `buffer`, whose storage serves again for the next.
std::optional<DataLine> NextDataLine(std::istream& in, std::string& buffer);

}  // namespace vesk
