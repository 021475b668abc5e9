#include "screengraphs/DisplayFlags.h"

namespace vesk {

bool ApplyDisplayOption(char option, bool sectorModel, DisplayFlags& flags) {
    switch (option) {
        case 'C':
            flags.Reset();
            flags.showConcentration = flags.concentrationOnly = flags.showResiduals = false;
            return true;
        case 'G':
            flags.Reset();
            flags.concentrationOnly = flags.showResiduals = false;
            flags.partialModelCurves = flags.drawPointsWithCurves = false;
            return true;
        case 'P':
            flags.slowOneByOne = true;
            flags.residualRange = kResidualsSuppressed;
            return true;
        case 'T':
            flags.Reset();
            flags.showResiduals = false;
            flags.residualRange = kResidualsSuppressed;
            flags.showPartialCurves = true;
            if (sectorModel) {
                flags.partialModelCurves = true;
                flags.drawPointsWithCurves = false;
            }
            return true;
        case 'V':
            flags.Reset();
            flags.hideDataPoints = true;
            flags.residualRange = kResidualsSuppressed;
            return true;
        default:
            return false;
    }
}

}  // namespace vesk
