#pragma once
// The footer label of a plot: the data file and the plot file named in small print at
// the lower left corner, with the extension factor of the residuals or, for
// distribution plots, the scans drawn.
#include <string>
#include <string_view>

#include "hpgl/PlotFile.h"
#include "hpgl/PlotJob.h"

namespace vesk {

// "/data/run/00012.RA1" -> "/data/run/00012"; a name without '.' after its last '/' is
// kept whole.
std::string WithoutExtension(std::string_view fileName);

// Writes the size line "SI0.187,0.269;", the label "SP1;PA450,150;LB <data file> <plot
// file>" and its end, then "PU;PA0,0;SP0;". The end is `distributionText` for
// distribution plots, else two blanks, the extension factor with 2 decimals (5.00 for
// RI-noise plots), "x", the label terminator and ";".
void WritePlotFooter(PlotFile& file, const PlotJob& job, std::string_view dataFileName,
                     std::string_view distributionText = {});

}  // namespace vesk
