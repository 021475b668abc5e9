#pragma once
// The systematic noise a fit removed, shown in two panels above the data: the radially
// independent offset of every scan (light cyan polyline over the scans) and the
// time-independent profile over the radius (yellow pixels), each about its mean, with
// the panels' zero line dotted in magenta. Columns from the split column on use the
// lower panel row (models N and R, whose curves rise into the top of the window).
//
// A value is drawn at (value - mean) / unit pixels above the zero row, with unit the
// main ordinate scale k, or larger when that would carry the largest deviation out of
// the panel (so the profile keeps its shape instead of being cut off).
#include "scandata/PointIndexedArray.h"
#include "scandata/TraceStore.h"

namespace vesk {

class PlotWindow;
struct FitGraphBands;

// The unit of a panel: k, or largestDeviation / half when that is larger.
double NoisePanelUnit(double ordinateScale, double largestDeviation, int half);

// Scan i of the n working positions firstTrace..lastTrace at x = L + T(W / n (i - first + 1)),
// its baseline (RI noise) about the mean. Consecutive scans on different sides of the
// split are not connected. Returns the number of scans placed.
int DrawBaselineOffsets(PlotWindow& window, const FitGraphBands& bands, const TraceStore& store,
                        double ordinateScale, int splitColumn);

// TI(j) at every used point j of the reference trace (the trace with the most points,
// else the first working trace), at the column of its radius. Returns the pixels set.
int DrawTiNoise(PlotWindow& window, const FitGraphBands& bands, const TraceStore& store,
                const PointIndexedArray& noise, double ordinateScale, int splitColumn);

// A magenta pixel at every fourth column from L to maxX on the panels' zero row.
void DrawNoiseZeroLine(PlotWindow& window, const FitGraphBands& bands, int splitColumn);

}  // namespace vesk
