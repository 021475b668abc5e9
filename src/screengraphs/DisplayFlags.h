#pragma once
// What the graphs step of the option menu shows: the flags the display options C, G, P,
// T and V set, read by the fit graph.
//
//   concentration pass  when showConcentration or concentrationOnly
//   partial-curve pass  models N and R, when showPartialCurves and partialModelCurves
//   gradient pass       when concentrationOnly is false
//   data points         when hideDataPoints is false and drawPointsWithCurves is true
//   residual band       when showResiduals and residualRange is below kResidualsSuppressed
//   one by one          when slowOneByOne (its own residuals, whatever the band does)
namespace vesk {

// residualRange at or above this value suppresses the residual band (options P, T, V, and
// B with a start file given without a minus sign).
inline constexpr double kResidualsSuppressed = 1e34;

struct DisplayFlags {
    bool showConcentration = true;
    bool concentrationOnly = true;
    bool showResiduals = true;
    bool drawPointsWithCurves = true;
    bool showPartialCurves = false;
    bool partialModelCurves = false;
    bool slowOneByOne = false;
    bool hideDataPoints = false;
    double residualRange = 0;

    // The values after a reset: the first four true, the next four false, residualRange 0.
    void Reset() { *this = DisplayFlags{}; }

    bool ConcentrationPass() const { return showConcentration || concentrationOnly; }
    bool GradientPass() const { return !concentrationOnly; }
    bool DataPointsWanted() const { return !hideDataPoints && drawPointsWithCurves; }
    bool ResidualBand() const { return showResiduals && residualRange < kResidualsSuppressed; }
};

// The flags of the display options of the menu (upper-case letter): C gradients, G
// concentration and gradients, P slowly one by one (no reset), T without residuals and
// with the partial curves of N and R, V without data points. sectorModel: the fit's
// model is N or R. Returns false (flags unchanged) for any other letter; the spreading
// of option B sets residualRange itself.
bool ApplyDisplayOption(char option, bool sectorModel, DisplayFlags& flags);

}  // namespace vesk
