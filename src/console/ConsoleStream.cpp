// The console text stream: how the program's write statements and line reads reach the screen.
#include <algorithm>

#include "console/Console.h"

namespace vesk {

namespace {
constexpr std::size_t kStreamBuffer = 128;  // bytes of the stream buffer
constexpr std::size_t kLineCapacity = 80;   // the program reads lines into 80-character strings
}  // namespace

void Console::Write(std::string_view text) {
    // The stream transfers its buffer each time it is full and flushes the rest when the
    // statement ends; an empty buffer is not flushed.
    for (std::size_t pos = 0; pos < text.size(); pos += kStreamBuffer) {
        const std::size_t n = std::min(kStreamBuffer, text.size() - pos);
        WriteBuf(text.data() + pos, n);
    }
}

void Console::WriteLn(std::string_view text) {
    std::string line(text);
    line += "\r\n";
    Write(line);
}

std::string Console::ReadLn() {
    char buffer[kStreamBuffer];
    const int count = ReadBuf(buffer, static_cast<int>(kStreamBuffer));
    // The buffer ends with the CR LF that ReadBuf appended; the line is what precedes it.
    const std::size_t typed = static_cast<std::size_t>(std::max(count - 2, 0));
    return std::string(buffer, std::min(typed, kLineCapacity));
}

}  // namespace vesk
