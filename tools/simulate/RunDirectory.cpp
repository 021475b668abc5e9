#include "simulate/RunDirectory.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <system_error>

#include "simulate/ScanFileName.h"

namespace vesk {

namespace fs = std::filesystem;

namespace {
constexpr std::size_t kDialogueNameLength = 6;
constexpr int kMostTraces = 500;

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Entries of the directory by upper-cased name (empty when it does not exist).
std::map<std::string, std::string> EntriesByUpperName(const fs::path& directory) {
    std::map<std::string, std::string> entries;
    std::error_code error;
    if (!fs::is_directory(directory, error)) return entries;
    for (const auto& entry : fs::directory_iterator(directory, error)) {
        const std::string name = entry.path().filename().string();
        entries[Upper(name)] = name;
    }
    return entries;
}
}  // namespace

std::string CheckRunDirectory(const SimulateSettings& s) {
    const fs::path directory(s.outputDirectory);
    std::error_code error;
    if (fs::exists(directory, error) && !fs::is_directory(directory, error))
        return s.outputDirectory + " exists and is not a directory";
    const auto entries = EntriesByUpperName(directory);
    const int last = s.firstNumber + s.scanCount - 1;
    for (int number = s.firstNumber; number <= last; ++number) {
        const std::string name = ScanFileName(number, s.optics, s.cell);
        const auto found = entries.find(Upper(name));
        if (found == entries.end()) continue;
        if (found->second != name)
            return s.outputDirectory + " holds " + found->second +
                   ", which the file dialogue cannot tell from " + name + "; remove it first";
        if (!s.force)
            return (directory / name).string() + " exists (--force overwrites the files of the series)";
    }
    for (int number : {s.firstNumber - 1, last + 1, last + 2}) {
        if (number < 1 || number > 99999) continue;
        const auto found = entries.find(Upper(ScanFileName(number, s.optics, s.cell)));
        if (found != entries.end())
            return s.outputDirectory + " holds " + found->second +
                   ", which the analysis would read as part of this series; remove it or write to another "
                   "directory";
    }
    return {};
}

std::vector<std::string> RunDirectoryNotes(const SimulateSettings& s) {
    std::vector<std::string> notes;
    const fs::path directory = fs::path(s.outputDirectory).lexically_normal();
    fs::path run = directory.filename();
    fs::path parent = directory.parent_path().filename();
    if (run.empty()) {  // a trailing separator
        run = directory.parent_path().filename();
        parent = directory.parent_path().parent_path().filename();
    }
    for (const fs::path& level : {parent, run}) {
        const std::string name = level.string();
        if (name.size() > kDialogueNameLength && name != "." && name != "..")
            notes.push_back("the file dialogue lists directories of up to six characters; '" + name +
                            "' is longer");
    }
    if (s.scanCount > kMostTraces)
        notes.push_back("the analysis program loads at most 500 scans; the later files are not read");
    return notes;
}

std::string WriteRunDirectory(const SimulateSettings& s, const SimulatedRun& run) {
    const fs::path directory(s.outputDirectory);
    std::error_code error;
    fs::create_directories(directory, error);
    if (error) return "cannot create " + s.outputDirectory + ": " + error.message();
    for (const SimulatedScan& scan : run.scans) {
        const fs::path file = directory / ScanFileName(scan.number, s.optics, s.cell);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        const std::string text = ScanFileText(s, run, scan);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.close();
        if (!out) return "cannot write " + file.string();
    }
    return {};
}

}  // namespace vesk
