// vesk-simulate: writes a simulated sedimentation-velocity run as instrument scan files.
#include <cstdio>
#include <string>
#include <vector>

#include "simulate/RunDirectory.h"
#include "simulate/ScanFileName.h"
#include "simulate/SimulateOptions.h"
#include "simulate/SimulateSettings.h"
#include "simulate/SimulatedRun.h"

namespace {

// Hands the code back so that main can report and leave in one return statement.
int Fail(const std::string& message, int code) {
    std::fprintf(stderr, "vesk-simulate: %s\n", message.c_str());
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace vesk;
    // Skips argv[0], the program name.
    const SimulateOptions options = ParseSimulateOptions(std::vector<std::string>(argv + 1, argv + argc));
    // Exit code 2 stands for a command line that was not understood, 1 for a run that was refused
    // or could not be written.
    if (!options.error.empty()) return Fail(options.error, 2);
    if (options.help) {
        std::fputs(SimulateHelpText().c_str(), stdout);
        return 0;
    }
    const SimulateSettings settings = WithDefaults(options.settings);
    if (const std::string problem = CheckSimulateSettings(settings); !problem.empty())
        return Fail(problem, 1);
    // Both checks come before the simulation, so a refused run costs no computing time and never
    // reaches WriteRunDirectory.
    if (const std::string problem = CheckRunDirectory(settings); !problem.empty()) return Fail(problem, 1);
    // Notes do not stop the run. They go to stderr, which leaves stdout to the summary.
    for (const std::string& note : RunDirectoryNotes(settings))
        std::fprintf(stderr, "vesk-simulate: note: %s\n", note.c_str());

    const SimulatedRun run = SimulateRun(settings);
    if (const std::string problem = WriteRunDirectory(settings, run); !problem.empty())
        return Fail(problem, 1);

    // The settings check demands at least one scan, so front() and back() exist.
    const SimulatedScan& first = run.scans.front();
    const SimulatedScan& last = run.scans.back();
    std::printf("vesk-simulate: wrote %zu %s scans %s to %s in %s\n", run.scans.size(),
                settings.optics == Optics::Absorbance ? "absorbance" : "interference",
                ScanFileName(first.number, settings.optics, settings.cell).c_str(),
                ScanFileName(last.number, settings.optics, settings.cell).c_str(),
                settings.outputDirectory.c_str());
    // The times are those given back by the rounded header values, so they can differ slightly
    // from the requested ones.
    std::printf("  %zu points from %.4f to %.4f cm; times %.1f to %.1f s at %d rpm; slit %.4f mm/s\n",
                first.radius.size(), first.radius.front(), first.radius.back(), first.time, last.time,
                settings.rpm, settings.slitSpeed);
    return 0;
}
