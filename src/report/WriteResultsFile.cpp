#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "report/ResultsFile.h"

namespace vesk {
namespace {

std::string JoinPath(std::string_view directory, const std::string& name) {
    if (directory.empty()) return name;
    std::string path(directory);
    if (path.back() != '/') path += '/';
    return path + name;
}

std::string Failure(const std::string& path, int error) {
    return "The results file " + path + " could not be written: " + std::strerror(error);
}

// Creates a new temporary file beside `path` (a name nobody else uses) for writing.
int CreateTemporary(const std::string& path, std::string& temporary) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = path + "." + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp";
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Writes all bytes; returns 0 or the error number.
int WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

}  // namespace

ResultsFileWrite WriteResultsFile(const ResultsFileInput& input, std::string_view directory) {
    const std::string path =
        JoinPath(directory, ResultsFileName(input.firstScanFileName, input.scanKind, input.fileNumberWidth));
    const ResultsFileText contents = ResultsFileContents(input);
    if (!contents.ok()) return {path, contents.message};

    std::string temporary;
    const int fd = CreateTemporary(path, temporary);
    if (fd < 0) return {path, Failure(path, errno)};
    int error = WriteAll(fd, contents.text);
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return {path, Failure(path, error)};
    }
    return {path, {}};
}

}  // namespace vesk
