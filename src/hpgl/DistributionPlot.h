#pragma once
// The distribution plots: the distribution of a single scan, or the distributions of a
// range of scans with the one extrapolated to infinite time, in one picture (the
// extrapolated curve on a second ordinate) or in two plot files (the second with "#"
// before the extension). The abscissa is s in Svedberg across the frame.
#include <string>

#include "console/ConsoleDialogue.h"
#include "hpgl/PlotContents.h"
#include "hpgl/PlotFile.h"
#include "hpgl/PlotJob.h"
#include "hpgl/PlotSources.h"

namespace vesk {

// The axes of the curves drawn, with the lowest value of the second ordinate (which
// lies at FrameBottom, as the lowest value of the first one does).
struct DistributionContents {
    PlotAxes axes;
    double secondLow = 0;
};

// The questions and the curves of the distribution plot of src.distribution: the scan
// range form when a distribution extrapolated to infinite time was computed from
// collected curves, else the distribution of the last computation (g* in the result
// buffer over the working grid). Records its choices in job.distributionPlot. s maps
// linearly from the first to the last plotted s (the smallest first and the largest last
// over all curves of a range) onto the frame width, the values from the smallest (at
// FrameBottom) to the largest over DataHeight; the extrapolated curve of one picture has
// its own value scale, the second ordinate.
DistributionContents DrawDistributionContents(PlotFile& file, PlotJob& job, const PlotGeometry& g,
                                              const PlotSources& src, ConsoleDialogue& ask);

// The path of the second file: "#" inserted before the extension ("a/DIST.HGL" gives
// "a/DIST#.HGL"), or appended when the name has no extension.
std::string SecondDistributionPath(const std::string& path);

// Ends the first file of the two-file form (its footer label with the files drawn and
// the smoothing, "SP;DF;", closed), creates the second one, writes "RO90;" and the
// extrapolated curve in pen 1 on the abscissa of the first picture and its own ordinate.
// Failures to close or create are shown on the console.
DistributionContents StartSecondDistributionFile(PlotFile& file, PlotJob& job, const PlotGeometry& g,
                                                 const PlotSources& src, Console& console);

// The footer text after the data and plot file names: "  <scan> smooth:<cycles>" for a
// single scan, "  <first>-<last>" for a scan range, then byte 3 and ";".
std::string DistributionFooterText(const PlotJob& job, const PlotSources& src);

}  // namespace vesk
