#pragma once
// The unit of the residual band and its marker. The band shows residuals magnified
// against the main plot by the largest power of two from 2 to 256 that keeps the largest
// residual inside the band; when even 2 is too much, the unit grows to the largest
// residual, so that no residual leaves the band.
#include <vector>

#include "screengraphs/PlacedText.h"
#include "screengraphs/PlotLayout.h"

namespace vesk {

class PlotWindow;
struct FitGraphBands;

// u in data units per pixel: k / 2, then k / d for d = 4, 8, ..., 256 whenever k / d is
// above m = largestResidual / bandHalf; at least m. k is the ordinate scale of the main
// plot (data units per pixel). A scale that is not positive gives m (or 1 when m is 0).
double ResidualUnit(double ordinateScale, double largestResidual, int bandHalf);

// The marker texts: "Zoom " + k / u (left-aligned, 2 wide, 1 decimal) at (L + 15, 0) and
// "OD\xB1" + 40 sy u (7 wide, 4 decimals) at (L + 5, T(101 sy)), both white.
std::vector<PlacedText> ZoomMarkerTexts(const PlotLayout& layout, const FitGraphBands& bands,
                                        double ordinateScale, double unit);

// The marker at the left of the band: short magenta ticks at the band limits, short
// white ticks 40 sy pixels from the zero row (the rows the "OD\xB1" value belongs to),
// and the texts, in the normal character size.
void DrawResidualZoom(PlotWindow& window, const FitGraphBands& bands, double ordinateScale, double unit);

}  // namespace vesk
