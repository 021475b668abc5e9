#include "scandata/ReadScanLine.h"

#include "scandata/TraceStore.h"

namespace vesk {

bool ReadScanLine(std::istream& in, std::string& line) {
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    if (buffer == nullptr || !in.good()) return false;
    using Traits = std::streambuf::traits_type;
    bool anything = false;
    for (;;) {
        const Traits::int_type c = buffer->sbumpc();
        if (Traits::eq_int_type(c, Traits::eof())) {
            in.setstate(std::ios::eofbit);
            return anything;
        }
        anything = true;
        const char ch = Traits::to_char_type(c);
        if (ch == '\n') return true;
        if (ch == '\r') {
            // CR LF is one line end; a lone CR (old Macintosh files) ends the line by itself,
            // so the first character of the next line is not swallowed.
            if (Traits::eq_int_type(buffer->sgetc(), Traits::to_int_type('\n'))) buffer->sbumpc();
            return true;
        }
        if (line.size() < kScanLineLength) line.push_back(ch);
    }
}

std::optional<std::string> ReadScanLine(std::istream& in) {
    std::string line;
    if (!ReadScanLine(in, line)) return std::nullopt;
    return line;
}

}  // namespace vesk
