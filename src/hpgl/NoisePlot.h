#pragma once
// The plots of the systematic noise found by the fit: the time-independent noise over the
// radius points of the reference trace, and the radially independent noise (one value
// per trace) over the data sets. Both are drawn around a zero line in the middle of the
// frame on a symmetric scale: the largest deviation from the mean reaches half of
// DataHeight above or below the middle.
#include "hpgl/PlotContents.h"
#include "hpgl/PlotFile.h"
#include "hpgl/PlotJob.h"
#include "hpgl/PlotSources.h"

namespace vesk {

// "PA" FrameLeft "," mid ";", then "PD" x "," y ";" for every point index i of the
// reference trace, x = FrameLeft + round((i - first) FrameWidth / (last - first)),
// y = trunc((TI(i) - mean) / S + mid), S = 2M / DataHeight, M the largest |TI(i) - mean|;
// then the zero line "PU;PA" FrameRight "," mid ";", "PD" FrameLeft "," mid ";", "PU;".
// Returns the radius abscissa of the reference trace's points and the ordinate with its
// lowest value -M at mid - DataHeight / 2.
PlotAxes DrawTiNoiseContents(PlotFile& file, const PlotJob& job, const PlotGeometry& g,
                             const PlotSources& src);

// "PA" FrameLeft "," mid ";", then for each working position i = first ... last
// "PD" x "," y ";" with x = FrameLeft + trunc(FrameWidth (i - first + 1) / (last - first + 2))
// and y = trunc((RI - mean RI) / S + mid); then "PD" FrameRight "," mid ";" and the zero
// line "PU;PA" FrameRight "," mid ";", "PD" FrameLeft "," mid ";", "PU;". Returns the
// data-set abscissa (first - 1 at FrameLeft, last + 1 at FrameRight) and the ordinate.
PlotAxes DrawRiNoiseContents(PlotFile& file, const PlotJob& job, const PlotGeometry& g,
                             const PlotSources& src);

}  // namespace vesk
