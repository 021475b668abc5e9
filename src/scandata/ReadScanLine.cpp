#include "scandata/ReadScanLine.h"

#include "scandata/TraceStore.h"

namespace vesk {

std::optional<std::string> ReadScanLine(std::istream& in) {
    std::streambuf* buffer = in.rdbuf();
    if (buffer == nullptr || !in.good()) return std::nullopt;
    using Traits = std::streambuf::traits_type;
    std::string line;
    bool anything = false;
    for (;;) {
        const Traits::int_type c = buffer->sbumpc();
        if (Traits::eq_int_type(c, Traits::eof())) {
            in.setstate(std::ios::eofbit);
            if (!anything) return std::nullopt;
            return line;
        }
        anything = true;
        const char ch = Traits::to_char_type(c);
        if (ch == '\n') return line;
        if (ch == '\r') {
            // CR LF is one line end; a lone CR (old Macintosh files) ends the line by itself,
            // so the first character of the next line is not swallowed.
            if (Traits::eq_int_type(buffer->sgetc(), Traits::to_int_type('\n'))) buffer->sbumpc();
            return line;
        }
        if (line.size() < kScanLineLength) line.push_back(ch);
    }
}

}  // namespace vesk
