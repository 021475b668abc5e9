#pragma once
// One line of a scan file. A line ends at LF, at CR LF or at a lone CR; a line longer
// than 80 characters keeps its first 80. The end of the file is reported explicitly:
// after the last line (with or without a line end) the reader returns nothing.
#include <istream>
#include <optional>
#include <string>

namespace vesk {

std::optional<std::string> ReadScanLine(std::istream& in);
// The same into `line`, whose storage serves again for the next line; false at the end.
bool ReadScanLine(std::istream& in, std::string& line);

}  // namespace vesk
