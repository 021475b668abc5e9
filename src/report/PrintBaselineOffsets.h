#pragma once
// The listing of the per-scan base-line offsets (radially independent noise).
#include "common/TextOutput.h"
#include "report/ReportInput.h"

namespace vesk {

// The margin, then for every used position the base-line offset of its scan minus the
// reported mean offset (ReportedMeanBaselineOffset) in FormatSci10; on paper a line end
// and the margin after every seventh value. The last line is not ended.
void PrintBaselineOffsets(TextOutput& out, const ReportInput& input);

}  // namespace vesk
