#pragma once
// The command line of vesk-simulate: long options, each "--name value" or "--name=value".
#include <string>
#include <vector>

#include "simulate/SimulateSettings.h"

namespace vesk {

struct SimulateOptions {
    SimulateSettings settings;
    bool help = false;
    std::string error;  // empty when the command line was understood
};

// Parses the arguments after the program name. Stops at the first error, which names the
// option and the value, e.g. "--rpm: '5x' is not a whole number".
SimulateOptions ParseSimulateOptions(const std::vector<std::string>& arguments);

// The --help text: usage, every option with its default, exit codes.
std::string SimulateHelpText();

}  // namespace vesk
