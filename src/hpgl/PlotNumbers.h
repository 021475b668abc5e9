#pragma once
// The numbers at the ticks of the plot body, written character by character, and the
// character-size lines of the plot texts.
#include <string>
#include <vector>

#include "hpgl/PlotFile.h"
#include "hpgl/PlotJob.h"
#include "hpgl/PlotTicks.h"

namespace vesk {

// "SI" width "," height ";" with both in cm, 3 decimals.
std::string CharacterSizeLine(double widthCm, double heightCm);

// The text of the abscissa value index x 10^exponent: the integer with the decimal point
// inserted at the decade's position, "0" before a leading point, "-" before a negative
// value; 0 is "0". (65, -1) is "6.5", (5, -2) is "0.05", (3, 1) is "30".
std::string AbscissaNumberText(long long index, int exponent);

// The text of the ordinate value index x step: the value times the scale's factor, to
// the nearest integer in units of its last decimal, padded with leading zeros to more
// than `decimals` digits, the point before the last `decimals` digits, "-" before a
// negative value. Step 0.2: index 3 is "0.6"; step 5e-5: index 1 is "0.0005".
std::string OrdinateNumberText(long long index, const OrdinateScale& scale);

// The advance of plot x after a character: DigitStep after a digit or sign, DotStep
// (or half of it for the ordinate) after the point.
int NumberAdvance(char c, const PlotGeometry& g, bool ordinate);

// The labelled abscissa ticks' numbers at RadiusLabelY, each centred under its tick.
void DrawAbscissaNumbers(PlotFile& file, const PlotGeometry& g, const std::vector<AbscissaTick>& ticks,
                         const AbscissaTickSpacing& spacing);

// The ordinate numbers right-aligned left of the frame, ending TickLength to the left of
// FrameLeft, each at its tick's y less LabelHeight (so the characters stand centred on
// the tick). Returns the leftmost x used (FrameLeft - TickLength when there is none).
int DrawOrdinateNumbers(PlotFile& file, const PlotGeometry& g, const std::vector<OrdinateTick>& ticks,
                        const OrdinateScale& scale);

// The numbers of a second ordinate, left-aligned from FrameRight + 2 TickLength.
void DrawSecondOrdinateNumbers(PlotFile& file, const PlotGeometry& g, const std::vector<OrdinateTick>& ticks,
                               const OrdinateScale& scale);

}  // namespace vesk
