#include "report/PrinterTextStream.h"

namespace vesk {
namespace {
constexpr char kLineFeed = '\n';
constexpr char kCarriageReturn = '\r';
constexpr char kFormFeed = '\f';
}  // namespace

void PrinterTextStream::Write(std::string_view text) {
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == kLineFeed) {
            page_.PrintLine(line_);
            line_.clear();
            column_ = 0;
        } else if (ch == kCarriageReturn) {
            column_ = 0;
        } else if (ch == kFormFeed) {
            Flush();
            page_.FormFeed();
        } else if (byte >= 32 && byte != 127) {
            if (column_ < line_.size())
                line_[column_] = ch;
            else
                line_.push_back(ch);
            ++column_;
        }
    }
}

void PrinterTextStream::Flush() {
    if (line_.empty()) return;
    page_.PrintLine(line_);
    line_.clear();
    column_ = 0;
}

}  // namespace vesk
