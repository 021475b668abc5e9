#pragma once
// Per-trace values of an evaluation pass: the bottom corrections that PrepareTrace
// computes once per trace (models N and R), the trace constants of the fit variant and
// the state of the validity test.
#include "common/OneBased.h"
#include "common/Real.h"
#include "models/Dual.h"
#include "models/ModelKind.h"
#include "models/TraceConstants.h"

namespace vesk {

struct BottomCorrections {
    double Y1 = 0, Y1d = 0;  // BottomCorrection1 of the component's epsilon
    double Y2 = 0, Y2d = 0;  // BottomCorrection2
};

// Derivative directions of a component in the fit variant: c, sigma, D, rm and the extra
// slot (rb or k).
enum FitDirection : std::size_t { kDirC, kDirSigma, kDirD, kDirRm, kDirExtra };
inline constexpr std::size_t kFitDirections = 5;

// The terms inside a component of models N, R and C (all but the factor c/2) do not depend
// on the amplitude c: the fit variant carries them on the other four directions (sigma, D,
// rm, rb), whose derivatives it computes side by side in pairs. The operations are those
// of the five-direction formula, so the values and those four derivatives are the same;
// the amplitude's derivative in those terms is zero.
inline constexpr std::size_t kInnerDirections = 4;
template <class D>
Dual<kInnerDirections, D> InnerDirections(const Dual<kFitDirections, D>& x) {
    return SelectDirections<kDirSigma, kDirD, kDirRm, kDirExtra>(x);
}
template <class D>
TraceConstants<Dual<kInnerDirections, D>> InnerDirections(const TraceConstants<Dual<kFitDirections, D>>& k) {
    return SelectDirections<kDirSigma, kDirD, kDirRm, kDirExtra>(k);
}
template <class D>
Dual<kFitDirections, D> FromInnerDirections(const Dual<kInnerDirections, D>& x) {
    return SpreadDirections<kFitDirections, kDirSigma, kDirD, kDirRm, kDirExtra>(x);
}

// The trace constants of one component as the fit variant computed them, with the inputs
// they were computed from (they are computed again when any of them differs).
struct FitTraceConstants {
    bool valid = false;
    ModelKind kind = ModelKind::N;
    double c = 0, sigma = 0, d = 0;
    Real rm = 0, extra = 0, q = 0;
    BottomCorrections corrections;
    TraceConstants<Dual<kFitDirections, double>> values;
    // The same on the inner directions (see InnerDirections).
    TraceConstants<Dual<kInnerDirections, double>> innerValues;
};

struct TraceState {
    OneBasedArray<BottomCorrections, kMaxModelComponents> corrections;
    OneBasedArray<FitTraceConstants, kMaxModelComponents> fitConstants;

    // Validity test (fit variant of N and R). It fires at most once per trace: at the first
    // point beyond the boundary midpoint where the meniscus terms stop growing faster than
    // the bottom terms; then `validityFound` is set and `validityValue` holds its I.
    bool validityPending = false;
    OneBasedArray<Real, kMaxModelComponents> previousMeniscus;  // M_j of the previous point
    OneBasedArray<Real, kMaxModelComponents> previousBottom;    // B_j of the previous point
    Real previousRadius = -1e34L;
    bool validityFound = false;
    Real validityValue = 0;
};

// The result of the validity test over one evaluation pass: the largest I over the
// traces and the number of the trace that set it, when that I was at most 1.
struct ValidityResult {
    Real maximum = 0;
    int traceNumber = 0;

    void Clear() { *this = ValidityResult{}; }
    // Takes in the test of one trace; call it for the traces in the order of the pass
    // (a sequential pass may call it right after each trace, a parallel one afterwards).
    void Fold(const TraceState& state, int traceNumberOfState) {
        if (!state.validityFound || !(state.validityValue > maximum)) return;
        maximum = state.validityValue;
        if (state.validityValue <= 1) traceNumber = traceNumberOfState;
    }
};

}  // namespace vesk
