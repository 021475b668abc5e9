#include "simulate/SimulateOptions.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace vesk {

namespace {

// Each converter returns an error text, empty on success.
std::string ToReal(const std::string& text, double& value) {
    errno = 0;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(value))
        return "'" + text + "' is not a number";
    return {};
}

std::string ToInteger(const std::string& text, long long& value) {
    errno = 0;
    char* end = nullptr;
    value = std::strtoll(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno == ERANGE) return "'" + text + "' is not a whole number";
    return {};
}

std::string ToInt(const std::string& text, int& value) {
    long long wide = 0;
    std::string error = ToInteger(text, wide);
    if (error.empty() && (wide < INT_MIN || wide > INT_MAX)) error = "'" + text + "' is out of range";
    value = static_cast<int>(wide);
    return error;
}

// "S,D,C": Svedberg, cm^2/s, loading.
std::string ToSpecies(const std::string& text, LammSpecies& species) {
    const std::size_t first = text.find(',');
    const std::size_t second = first == std::string::npos ? first : text.find(',', first + 1);
    if (second == std::string::npos || text.find(',', second + 1) != std::string::npos)
        return "'" + text + "' is not S,D,C (Svedberg, cm^2/s, loading), e.g. 4.4,6e-7,0.8";
    double values[3];
    const std::string parts[3] = {text.substr(0, first), text.substr(first + 1, second - first - 1),
                                  text.substr(second + 1)};
    for (int i = 0; i < 3; ++i) {
        const std::string error = ToReal(parts[i], values[i]);
        if (!error.empty()) return error + " in '" + text + "'";
    }
    species = {values[0], values[1], values[2]};
    return {};
}

using Apply = std::function<std::string(SimulateSettings&, const std::string&)>;

struct Option {
    const char* name;       // without "--"; nullptr: a heading line of the help text
    const char* valueName;  // nullptr: a flag without value
    const char* help;
    Apply apply;
};

Apply Real(double SimulateSettings::*field) {
    return [field](SimulateSettings& s, const std::string& v) { return ToReal(v, s.*field); };
}
Apply Int(int SimulateSettings::*field) {
    return [field](SimulateSettings& s, const std::string& v) { return ToInt(v, s.*field); };
}

const std::vector<Option>& Options() {
    static const std::vector<Option> options{
        {nullptr, nullptr, "Run directory and files:", {}},
        {"output", "DIR", "run directory to create and write the scans into (required)",
         [](SimulateSettings& s, const std::string& v) {
             s.outputDirectory = v;
             return v.empty() ? std::string("'' is not a directory") : std::string();
         }},
        {"optics", "KIND",
         "absorbance (files 00001.RA<cell>, header R) or interference (00001.IP<cell>, header P); "
         "default absorbance",
         [](SimulateSettings& s, const std::string& v) {
             if (v == "absorbance")
                 s.optics = Optics::Absorbance;
             else if (v == "interference")
                 s.optics = Optics::Interference;
             else
                 return "'" + v + "' is not absorbance or interference";
             return std::string();
         }},
        {"cell", "N", "cell number 1 to 8, the last digit of the file names (default 1)",
         Int(&SimulateSettings::cell)},
        {"first-number", "N", "number of the first file (default 1)", Int(&SimulateSettings::firstNumber)},
        {"force", nullptr, "overwrite existing files of the series (never done otherwise)",
         [](SimulateSettings& s, const std::string&) {
             s.force = true;
             return std::string();
         }},
        {nullptr, nullptr, "Rotor and scans:", {}},
        {"rpm", "RPM", "rotor speed, constant from time zero (default 50000)", Int(&SimulateSettings::rpm)},
        {"temperature", "C", "temperature written in the header (default 20.0)",
         Real(&SimulateSettings::temperature)},
        {"wavelength", "NM", "wavelength in the header (default 280, interference 675)",
         Int(&SimulateSettings::wavelength)},
        {"first-time", "S", "time of the first scan in s at full speed, omega^2 t / omega^2 (default 600)",
         Real(&SimulateSettings::firstTime)},
        {"interval", "S", "time between scans in s (default 300)", Real(&SimulateSettings::interval)},
        {"scans", "N", "number of scans (default 30)", Int(&SimulateSettings::scanCount)},
        {"acceleration-lag", "S",
         "seconds the header's elapsed time runs ahead of omega^2 t / omega^2, as the instrument's clock "
         "counts "
         "the acceleration fully (default 90)",
         Real(&SimulateSettings::accelerationLag)},
        {"slit-speed", "MM/S",
         "absorbance slit speed; point r is taken (r - first radius) * 10 / speed s after the scan's time; 0 "
         "takes the whole scan at once (default: radial step in 1e-4 cm / 120, the analysis program's "
         "default; "
         "interference 0)",
         Real(&SimulateSettings::slitSpeed)},
        {nullptr, nullptr, "Cell and radial grid:", {}},
        {"meniscus", "CM", "meniscus radius (default 6.0)", Real(&SimulateSettings::meniscus)},
        {"bottom", "CM", "cell bottom radius (default 7.2)", Real(&SimulateSettings::bottom)},
        {"radial-step", "CM", "distance of the scan points (default 0.003, interference 0.0007)",
         Real(&SimulateSettings::radialStep)},
        {"scan-start", "CM",
         "first radius of every scan; inside the meniscus is air (default meniscus - 0.03)",
         Real(&SimulateSettings::scanStart)},
        {"scan-end", "CM", "last radius of every scan, at most the bottom (default the bottom)",
         Real(&SimulateSettings::scanEnd)},
        {"synthetic-boundary", "CM",
         "solvent layered over the solution: no solute between meniscus and this radius at time zero",
         [](SimulateSettings& s, const std::string& v) {
             s.syntheticBoundary = true;
             return ToReal(v, s.layerRadius);
         }},
        {nullptr, nullptr, "Species (at least one; ideal, non-interacting):", {}},
        {"species", "S,D,C",
         "sedimentation coefficient in Svedberg, diffusion coefficient in cm^2/s and loading concentration "
         "in "
         "OD or fringes, e.g. 4.4,6e-7,0.8; repeat for more species",
         [](SimulateSettings& s, const std::string& v) {
             LammSpecies species;
             const std::string error = ToSpecies(v, species);
             if (error.empty()) s.species.push_back(species);
             return error;
         }},
        {nullptr, nullptr, "Noise and base line (signal units):", {}},
        {"noise", "SIGMA", "random noise of every point (default 0)", Real(&SimulateSettings::noise)},
        {"ti-noise", "RMS", "time-invariant noise: one random radial profile added to every scan (default 0)",
         Real(&SimulateSettings::timeInvariantNoise)},
        {"ri-noise", "SIGMA", "radially invariant noise: one random offset per scan (default 0)",
         Real(&SimulateSettings::radiallyInvariantNoise)},
        {"baseline", "VALUE", "constant base line (default 0)", Real(&SimulateSettings::baseline)},
        {"signal-limit", "VALUE",
         "detector limit: larger solute signals (the accumulation at the bottom) are cut to it before base "
         "line "
         "and noise are added (default: no limit)",
         Real(&SimulateSettings::signalLimit)},
        {"seed", "N", "seed of the noise (default 1); the same seed gives the same files",
         [](SimulateSettings& s, const std::string& v) {
             long long seed = 0;
             std::string error = ToInteger(v, seed);
             if (error.empty() && seed < 0) error = "'" + v + "' is negative";
             s.seed = static_cast<std::uint64_t>(seed);
             return error;
         }},
        {nullptr, nullptr, "File contents and accuracy:", {}},
        {"title", "TEXT",
         "title line (default \"Simulated sample\"; interference: the text after the step, "
         "default \"Sample\")",
         [](SimulateSettings& s, const std::string& v) {
             s.title = v;
             return std::string();
         }},
        {"header-extra", "N", "last number of the header (default 1, interference rpm / 1000)",
         Int(&SimulateSettings::headerExtra)},
        {"fineness", "F", "refine the solver's grid and steps by this factor, 1 to 16 (default 1)",
         Real(&SimulateSettings::fineness)},
        {"help", nullptr, "show this text", {}},
    };
    return options;
}

const Option* FindOption(const std::string& name) {
    for (const Option& option : Options())
        if (option.name != nullptr && name == option.name) return &option;
    return nullptr;
}

}  // namespace

SimulateOptions ParseSimulateOptions(const std::vector<std::string>& arguments) {
    SimulateOptions result;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "-h" || argument == "--help") {
            result.help = true;
            continue;
        }
        if (argument.rfind("--", 0) != 0 || argument.size() == 2) {
            result.error = "unexpected argument '" + argument + "' (options begin with --; see --help)";
            return result;
        }
        std::string name = argument.substr(2);
        std::string value;
        bool hasValue = false;
        if (const std::size_t equals = name.find('='); equals != std::string::npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
            hasValue = true;
        }
        const Option* option = FindOption(name);
        if (option == nullptr || !option->apply) {
            result.error = "unknown option '--" + name + "' (see --help)";
            return result;
        }
        if (option->valueName == nullptr) {
            if (hasValue) {
                result.error = "option --" + name + " takes no value";
                return result;
            }
        } else if (!hasValue) {
            if (i + 1 >= arguments.size()) {
                result.error = "option --" + name + " needs a value (" + option->valueName + ")";
                return result;
            }
            value = arguments[++i];
        }
        const std::string error = option->apply(result.settings, value);
        if (!error.empty()) {
            result.error = "--" + name + ": " + error;
            return result;
        }
    }
    return result;
}

std::string SimulateHelpText() {
    std::string text =
        "Usage: vesk-simulate --output DIR --species S,D,C [options]\n"
        "\n"
        "Simulates a sedimentation-velocity run by solving the Lamm equation numerically\n"
        "and writes its scans in the instrument's file format and naming into DIR.\n"
        "Existing files are never overwritten unless --force is given.\n";
    for (const Option& option : Options()) {
        if (option.name == nullptr) {
            text += std::string("\n") + option.help + "\n";
            continue;
        }
        std::string left = std::string("  --") + option.name;
        if (option.valueName != nullptr) left += std::string(" ") + option.valueName;
        const std::size_t indent = 26;
        std::string line;
        if (left.size() < indent) {
            line = left + std::string(indent - left.size(), ' ');
        } else {  // the option alone on its line, its help below
            text += left + "\n";
            line = std::string(indent, ' ');
        }
        // the help wrapped at 80 columns
        std::string word;
        const std::string help = std::string(option.help) + " ";
        for (char c : help) {
            if (c != ' ') {
                word += c;
                continue;
            }
            if (line.size() > indent && line.size() + 1 + word.size() > 80) {
                text += line + "\n";
                line = std::string(indent, ' ');
            }
            if (line.size() > indent) line += ' ';
            line += word;
            word.clear();
        }
        text += line + "\n";
    }
    text +=
        "\n"
        "Exit status: 0 when the run was written, 1 when it could not be (a file exists,\n"
        "the settings cannot be simulated, writing failed), 2 for a command line not\n"
        "understood.\n";
    return text;
}

}  // namespace vesk
