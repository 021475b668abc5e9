#include "screengraphs/FitGraphBands.h"

#include <algorithm>
#include <cmath>

#include "screengraphs/DesignRounding.h"

namespace vesk {

int FitGraphBands::RowAt(int zeroRow, double offset, int half) const {
    const double clamped = std::isfinite(offset) ? std::clamp(offset, -double(half), double(half)) : 0.0;
    return std::clamp(zeroRow - RoundPixel(clamped), 0, bottomLimit);
}

FitGraphBands FitGraphBandsOf(const PlotLayout& p) {
    FitGraphBands b;
    b.residualRow = p.RoundY(60);
    b.residualHalf = p.RoundY(60);
    b.lowerResidualRow = p.maxY - p.RoundY(90);
    b.noiseRow = p.RoundY(180);
    b.lowerNoiseRow = p.maxY - p.RoundY(180);
    b.noiseHalf = p.RoundY(25);
    b.numberRow = p.RoundY(130);
    b.markerTextRow = p.TruncY(101);
    b.bottomLimit = std::max(p.height - 2, 0);
    b.plateauLimitWithPanels = p.maxY - p.RoundY(180) - p.RoundY(90);
    b.plateauLimit = p.maxY - p.RoundY(60) - p.RoundY(90);
    return b;
}

}  // namespace vesk
