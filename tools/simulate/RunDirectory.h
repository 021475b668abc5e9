#pragma once
// The run directory vesk-simulate writes into, and the guards that keep it from
// destroying or mixing scan series.
#include <string>
#include <vector>

#include "simulate/SimulateSettings.h"
#include "simulate/SimulatedRun.h"

namespace vesk {

// An empty string when the run may be written, else why not:
// - the path exists and is not a directory;
// - a file of the new series exists and --force was not given;
// - a name that the file dialogue (which matches names case-insensitively) cannot tell
//   from one of the new files exists in another case (never overwritten, even with --force);
// - a scan file of the same cell sits right before the first number or within two after
//   the last: the series loop would read it as part of this run (it bridges one missing
//   number). Never overwritten or ignored, even with --force.
std::string CheckRunDirectory(const SimulateSettings& settings);

// Hints about how the run will be found and read: directory names longer than the six
// characters the file dialogue lists, more scans than the analysis program loads.
std::vector<std::string> RunDirectoryNotes(const SimulateSettings& settings);

// Creates the directory (and its parents) and writes every scan file. Returns an empty
// string on success, else a message naming the file that failed.
std::string WriteRunDirectory(const SimulateSettings& settings, const SimulatedRun& run);

}  // namespace vesk
