#pragma once
// Clean-up of an extrapolated curve for display: narrow spikes next to zero regions,
// a clamp of outsized maxima, and short runs of points standing alone between zero or
// clamped values.
#include "common/OneBased.h"

namespace vesk {

inline constexpr int kMaxIsolatedRun = 151;

// Scanning forwards, a point j below 0.001 whose value differs by more than 0.01 from
// point j + 4 while point j + 5 is below 1e-4 sets the points j + 1 .. j + 5 to 0; then
// the same backwards (j - 1 .. j - 5). Afterwards every inner point whose two neighbours
// are both below 1e-7 is set to 0. Spikes up to four points wide are removed this way.
void RemoveSpikesNearZero(OneBased<double>& g);

// The clamp level: from the (first) maximum h the curve is followed to each side while
// it does not rise, so a flat top or a flat zero stretch is crossed; the largest value
// from that valley to the end of the side is the side value; v is the larger side value, at least 10. When
// h/v is below 10 or above 100 and h is below 300, there is no clamping and the level is e^300.
double ClampLevel(const OneBased<double>& g);

// Every value limited to [0, level].
void ClampValues(OneBased<double>& g, double level);

// A run of at most 151 consecutive points, none of them within tolerance of 0 or of
// level, with such a point right before and right after it, is set to 0. A run that
// reaches either end of the curve has no bound there and is kept.
void RemoveIsolatedRuns(OneBased<double>& g, double level, double tolerance);

// The whole clean-up: RemoveSpikesNearZero, the clamp, then RemoveIsolatedRuns with the
// tolerance 1e-5, and again with (largest value)/100, or 0.001 when that value exceeds
// 5 or in the alternative mode.
void CleanUpExtrapolatedCurve(OneBased<double>& g, bool alternativeMode);

}  // namespace vesk
