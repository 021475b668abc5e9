#pragma once
// The symbols of data points in a plot file: the common circle (optionally filled) and
// the six shapes of "different symbols" that cycle from trace to trace, and the thinning
// that leaves out points too close to the last drawn one.
#include "hpgl/PlotFile.h"

namespace vesk {

enum class PointSymbol { Circle = 1, Square, Cross, Star, Triangle, FilledCircle };

// The shape of the k-th drawn trace (k = 1, 2, ...): Circle, Square, ..., FilledCircle,
// then Circle again.
PointSymbol SymbolOfTrace(int rank);

// Common symbols: "PA" x "," y ";CI" R ";" and, when filled, "PA" x "," y ";WG" R ",0,360;",
// each with a line end.
void WriteCommonPoint(PlotFile& file, int x, int y, int pointRadius, bool filled);

// One point of a "different symbols" trace, with I = 2 x pointRadius:
//   Circle        "PA" x "," y ";CI" I ";"
//   Square        "PA" (x - I) "," (y - I) ";ER" 2I "," 2I ";"  (side 2I around the point)
//   Cross         the two diagonals of half-width pointRadius, each "PA ...;PD ...;PU;"
//   Star          a closed four-pointed outline: tips at half-width I on the axes, inner
//                 corners at (+-o, +-o) with o = round(round(1.2 pointRadius) x 0.16)
//   Triangle      corners (x - I, y - I), (x + I, y - I), (x, y + I), closed, then "PU;"
//   FilledCircle  "PA" x "," y ";WG" pointRadius ",0,360;"
// Each stroke or symbol is one line.
void WriteSymbol(PlotFile& file, PointSymbol symbol, int x, int y, int pointRadius);

// The inner offset o of the star symbol.
int StarInnerOffset(int pointRadius);

// Leaves out a point that lies closer than `distance` plot units to the last drawn point
// of the same trace both in x and in y. The first point of a trace is always drawn.
class PointThinning {
  public:
    explicit PointThinning(int distance) : distance_(distance) {}
    // True when the point is to be drawn; it then becomes the last drawn point.
    bool Take(int x, int y);

  private:
    int distance_;
    bool any_ = false;
    int lastX_ = 0, lastY_ = 0;
};

}  // namespace vesk
