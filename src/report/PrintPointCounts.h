#pragma once
// The listing of the number of data points per radius position (time-independent noise).
#include "common/TextOutput.h"
#include "report/ReportInput.h"

namespace vesk {

// The margin, then for each radius position of the trace with the most points the
// number of scans that have a data point there, leaving out zero counts: integer 3 for
// counts below 100, integer 4 otherwise. On paper a line end and the margin follow as
// soon as 66 or more columns (after the margin) are written on the line. The last line
// is not ended.
void PrintPointCounts(TextOutput& out, const ReportInput& input);

}  // namespace vesk
