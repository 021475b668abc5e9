#pragma once
// Small scan files written to a temporary folder for one test, and the text pieces they
// are made of.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vesk::testing {

inline constexpr const char* kAbsorbanceHeader = "R 1 20.0 40000 4000 1.2E+10 280 2";
inline constexpr const char* kInterferenceHeader = "P 4 20.0 40000 4000 1.2E+10 675 50";

// n data lines "radius signal" from r0 in steps of `step`, all with the same signal.
inline std::vector<std::string> PointLines(double r0, double step, int n, double signal) {
    std::vector<std::string> lines;
    for (int k = 0; k < n; ++k) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "   %.4f    %.5E", r0 + k * step, signal);
        lines.emplace_back(buffer);
    }
    return lines;
}

inline std::string PointLine(double radius, double signal) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "   %.4f    %.5E", radius, signal);
    return buffer;
}

// The lines joined, each followed by `lineEnd`.
inline std::string JoinLines(const std::vector<std::string>& lines, const std::string& lineEnd = "\r\n") {
    std::string text;
    for (const auto& l : lines) text += l + lineEnd;
    return text;
}

// Title, header and data lines.
inline std::vector<std::string> ScanLines(const std::string& title, const std::string& header,
                                          const std::vector<std::string>& data) {
    std::vector<std::string> lines{title, header};
    lines.insert(lines.end(), data.begin(), data.end());
    return lines;
}

class ScanFileFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "vesk_scandata_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // Writes the bytes as file `name` and returns its path.
    std::string WriteFile(const std::string& name, const std::string& bytes) {
        const std::string path = (dir_ / name).string();
        std::ofstream out(path, std::ios::binary);
        out << bytes;
        return path;
    }
    std::string WriteScan(const std::string& name, const std::vector<std::string>& lines,
                          const std::string& lineEnd = "\r\n") {
        return WriteFile(name, JoinLines(lines, lineEnd));
    }

    std::filesystem::path dir_;
};

}  // namespace vesk::testing
