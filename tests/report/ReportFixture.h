#pragma once
// Report inputs of a plausible run, without a fit: 14 scans of one cell at 40000 rpm and
// 20 degrees, of which positions 2 to 13 are used, and a fitted parameter vector of the
// chosen model with start values and standard deviations. Tests change what they look
// at. Beside it, writers that record the report text with its colour changes and pauses.
#include <string>
#include <vector>

#include "common/TextOutput.h"
#include "report/PrintFitReport.h"
#include "report/PrinterTextStream.h"
#include "report/ReportInput.h"

namespace vesk::test {

// omega^2 of 40000 rpm, rad^2/s^2.
double Omega2At40000();

// All parameters estimated except the base line (and, with TI noise, index 6 of N and R),
// every estimated one with a standard deviation of about 1.2 % of its value.
ReportInput RunInput(ModelKind kind, int components = 1);

// Marks parameter `index` as fixed (not estimated).
void FixParameter(ReportInput& input, int index);

// Component k's diffusion coefficient coupled to its s through a given molar mass:
// D = k s with k = R T / ((1 - psv rho) M omega1^2), the slot fixed; s stays estimated.
void CoupleToMolarMass(ReportInput& input, int component, double molarMass);

// What one report wrote: the text, and the same text with "{cN}" for every colour change
// to N and "{pause}" for every pause.
struct RecordedReport {
    std::string text;
    std::string annotated;
    FitReportResult result;
};

RecordedReport RecordReport(const ReportInput& input);

// Prints like the program's printing sequence, into printed lines: three empty lines
// (none with a pending hardcopy), the report with the printing flag and the five-blank
// margin, and on request the base-line offsets and the point counts, each after the
// form feed ESC FF and a line end. Lines end with "\n"; a page eject is "\f".
std::string PrintedReport(ReportInput input, bool hardcopyPending, bool baselines, bool pointCounts);

// The lines of a text with CR LF line ends (a last unended line included).
std::vector<std::string> SplitLines(const std::string& text);

}  // namespace vesk::test
