#include "hpgl/PlotFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "report/FormatFixed.h"

namespace vesk {

bool PlotFile::Create(const std::string& path) {
    path_ = path;
    text_.clear();
    message_.clear();
    // Check now that the directory takes the file, so the dialogue can ask again.
    const std::string probe = path + ".tmp";
    std::FILE* f = std::fopen(probe.c_str(), "wb");
    if (!f) {
        message_ = "Cannot create " + path + ": " + std::strerror(errno);
        open_ = false;
        return false;
    }
    std::fclose(f);
    std::remove(probe.c_str());
    open_ = true;
    return true;
}

bool PlotFile::Append(const std::string& path) {
    path_ = path;
    message_.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        message_ = "Cannot read " + path + ": " + std::strerror(errno);
        open_ = false;
        return false;
    }
    std::ostringstream all;
    all << in.rdbuf();
    text_ = all.str();
    open_ = true;
    return true;
}

bool PlotFile::Close() {
    if (!open_) return true;
    open_ = false;
    const std::string temporary = path_ + ".tmp";
    std::FILE* f = std::fopen(temporary.c_str(), "wb");
    bool ok = f != nullptr;
    if (ok) ok = std::fwrite(text_.data(), 1, text_.size(), f) == text_.size();
    if (f && std::fclose(f) != 0) ok = false;
    if (ok) ok = std::rename(temporary.c_str(), path_.c_str()) == 0;
    if (!ok) {
        message_ = "Cannot write " + path_ + ": " + std::strerror(errno);
        std::remove(temporary.c_str());
    }
    return ok;
}

std::string PlotFile::Real(double value, int width, int decimals) {
    const std::string s = FormatFixed(value, width, decimals);
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos || first == 0) return s;
    return s.substr(first) + std::string(first, ' ');
}

}  // namespace vesk
