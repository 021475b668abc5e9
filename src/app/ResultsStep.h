#pragma once
// The results of a fit: the solvent constants asked again, the report input gathered,
// and the report on the console (or the printer), with the base-line listing.
#include "report/ReportInput.h"

namespace vesk {

struct Session;

// Everything the report of the current fit reads; `printing` selects the margin.
ReportInput GatherReportInput(Session& session, bool printing);
void RunResultsStep(Session& session);

}  // namespace vesk
