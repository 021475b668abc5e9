#pragma once
// The legends of the two axes: their texts by plot kind, the editing of a text on the
// console before it is drawn, and the drawing, character by character under the
// abscissa and as one upward label beside the ordinate.
#include <string>

#include "console/Console.h"
#include "hpgl/PlotFile.h"
#include "hpgl/PlotJob.h"
#include "hpgl/PlotSources.h"

namespace vesk {

// "radius [cm]", "data sets" (RI noise), "Sedimentation coefficient" (distributions).
std::string DefaultAbscissaLegend(const PlotJob& job);
// "absorbance", "fringes" (interference data), " residuals(OD)" (residual-only plots);
// for distributions "g(s)x1E-13" when the distributions of a scan range were drawn,
// else "g*(s)x1E-13".
std::string DefaultOrdinateLegend(const PlotJob& job, const PlotSources& src);

// Shows Change text or acknowledge with "Enter" and edits `text` with the line editor;
// Enter alone keeps it.
void EditLegend(Console& console, std::string& text);

// The legend size line: 0.025 W by 0.03 f H cm.
std::string LegendSizeLine(const PlotJob& job, const PlotGeometry& g);

// Centred under the abscissa at FrameBottom - trunc(40 H f), each character as its own
// label trunc(13 W) to the right of the previous one (four times, offset by 0 and 6 in x
// and y, with pencil bold); then "PU;".
void DrawAbscissaLegend(PlotFile& file, const PlotJob& job, const PlotGeometry& g, const std::string& text);

// Upwards at x, centred on the frame's height ("DI,0,1;" ... "DI,1,0;", four times with
// pencil bold); then "PU;". An empty text writes only "PU;".
void DrawOrdinateLegend(PlotFile& file, const PlotJob& job, const PlotGeometry& g, const std::string& text,
                        int x);

}  // namespace vesk
