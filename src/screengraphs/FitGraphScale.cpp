#include "screengraphs/FitGraphScale.h"

#include <algorithm>
#include <cmath>

#include "models/ParameterVector.h"

namespace vesk {

double FittedPlateau(const ParameterVector& p, double meanBaselineOffset) {
    if (!HasBottomAndSlope(p.kind)) return 0;
    double plateau = p.values[kAmplitudeSlot] + p.values[kBaseLineSlot] + meanBaselineOffset +
                     (p.values[kBottomSlot] - p.values[kMeniscusSlot]) * p.values[kSlopeSlot];
    for (int k = 2; k <= p.components; ++k) plateau += p.values[p.Slots(k).amplitude];
    return plateau;
}

double LimitedOrdinateMaximum(double ymin, double ymax, double top, const PlotLayout& layout,
                              int limitHeight) {
    const double range = ymax - ymin;
    const int room = limitHeight - layout.bottom;  // pixels from ymin's row up to the limit
    if (!(range > 0) || !(top > ymin) || room <= 0 || !std::isfinite(top)) return ymax;
    const double unitsPerPixel = range / layout.scaleHeight;
    const double height = (top - ymin) / unitsPerPixel + layout.bottom;
    if (height <= limitHeight) return ymax;
    return ymin + (top - ymin) / room * layout.scaleHeight;
}

}  // namespace vesk
