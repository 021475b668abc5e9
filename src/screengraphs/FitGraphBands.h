#pragma once
// Where a fit graph puts what is not data: the residual band at the top of the window,
// the noise panels below it, and, for models N and R (which keep no room above the
// data), the lower twins of both, used right of the split column where the curves rise
// into the top of the window.
#include "screengraphs/PlotLayout.h"

namespace vesk {

struct FitGraphBands {
    int residualRow = 0;       // R(60 sy): zero line of the residual band
    int lowerResidualRow = 0;  // maxY - R(90 sy): its lower twin
    int residualHalf = 0;      // R(60 sy): residual marks stay within this many rows
    int noiseRow = 0;          // R(180 sy): zero line of the noise panels
    int lowerNoiseRow = 0;     // maxY - R(180 sy)
    int noiseHalf = 0;         // R(25 sy): noise values stay within this many rows
    int numberRow = 0;         // R(130 sy): the file number of the one-by-one display
    int markerTextRow = 0;     // T(101 sy): the unit text of the residual marker
    int bottomLimit = 0;       // H - 2: the lower band keeps off the frame's bottom line
    // N and R: the highest rows the data may take, as heights above the window's bottom
    // row: the fitted plateau is brought down to maxY - R(180 sy) - R(90 sy) when noise
    // panels are shown and to maxY - R(60 sy) - R(90 sy) otherwise.
    int plateauLimitWithPanels = 0;
    int plateauLimit = 0;

    // The last row of the top region that must stay free of curves (the band, and the
    // noise panels when shown).
    int TopRegionEnd(bool noisePanels) const {
        return noisePanels ? noiseRow + noiseHalf + 1 : residualRow + residualHalf + 1;
    }
    // The lower region that takes over right of the split.
    int LowerRegionStart(bool noisePanels) const {
        return (noisePanels ? lowerNoiseRow - noiseHalf : lowerResidualRow - residualHalf) - 1;
    }
    // Row of a value `offset` pixels above a zero row, kept within +-half of it and
    // inside [0, bottomLimit].
    int RowAt(int zeroRow, double offset, int half) const;
};

FitGraphBands FitGraphBandsOf(const PlotLayout& layout);

}  // namespace vesk
