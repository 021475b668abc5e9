#include "report/ReportWriter.h"

namespace vesk {

void ReportWriter::Line(std::string_view text) {
    std::string line = margin_;
    line += text;
    out_.WriteLn(line);
}

}  // namespace vesk
