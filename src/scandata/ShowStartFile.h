#pragma once
// The beginning of a scan file on the console, so that the user can tell whether it is
// the right start file of a series: every line up to and including the header line, and
// the first data line after it.
#include <string>

namespace vesk {

class Console;

// Returns false (and writes nothing) when the file cannot be opened.
bool ShowStartFile(Console& console, const std::string& fileName, char signalType);

// Reads one key and writes it upper-cased with a line end; an extended key is read whole
// and leaves only the line end. Returns the upper-cased key (0 for an extended key).
char ReadEchoedKey(Console& console);

}  // namespace vesk
