#pragma once
// The ordinate of a fit graph: the range of the values drawn, and for models N and R the
// fitted plateau brought down to a limit row so that the residual band and the noise
// panels above it stay free.
#include "screengraphs/PlotLayout.h"
#include "screengraphs/ValueExtent.h"

namespace vesk {

struct ParameterVector;

// The fitted plateau of models N and R: initial absorbance + base line + mean base-line
// offset + (bottom - meniscus) x slope correction + the initial absorbances of the
// further components. 0 for the other models.
double FittedPlateau(const ParameterVector& parameters, double meanBaselineOffset);

// The ordinate maximum that puts `top` at the height `limitHeight` (pixels above the
// window's bottom row) when the range ymin..ymax would put it higher; ymax otherwise.
// The minimum stays where it is.
double LimitedOrdinateMaximum(double ymin, double ymax, double top, const PlotLayout& layout,
                              int limitHeight);

}  // namespace vesk
