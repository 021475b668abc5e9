#include "fitting/DampingUpdate.h"

#include <cmath>

namespace vesk {

double AgreementRatio(double predictedDecrease, double ssrDecrease) {
    if (std::fabs(predictedDecrease) <= 1e-30 || !(ssrDecrease > 0.0)) return 5.0;
    return std::fabs(1.0 - std::fabs(ssrDecrease / predictedDecrease));
}

double DampingFactor(double v) { return 20.0 * v * v * v + 6.0 * v * v + 0.5 * v + 0.55; }

namespace {

// The remembered damping when a well-agreeing step needed a long refinement and the
// factor would raise d; otherwise f d.
double ScaledDamping(const DampingInput& in, double factor) {
    if (in.ratio < 1.0 && in.refinementPasses > 9 && factor > 1.0) return in.previousDamping;
    return factor * in.damping;
}

}  // namespace

DampingDecision UpdateDamping(const DampingInput& in) {
    const double change = std::fabs(in.ssrDecrease);
    DampingDecision out;
    if (in.evaluationFailed) {
        out = {StepOutcome::Rejected, 4.0 * in.damping, in.firstFailure};
    } else if (in.ssrDecrease >= 0.0) {
        double f = in.factor;
        if (f > 3.0) f = 3.0;
        double d = ScaledDamping(in, f);
        if (d > 30.0 && change < 1e-7 * in.ssRef && in.stepMeasure < 0.0001) {
            d /= 3.0;
            if (change < 1e-8 * in.ssRef) d /= 3.0;
        }
        out = {StepOutcome::Accepted, d, false};
    } else if (!in.firstFailure) {
        double f = in.factor;
        if (f < 2.0) f = 2.0;
        if (f > 3.0) f = 3.0;
        double d = ScaledDamping(in, f);
        if (d > 10.0 && change < 1e-7 * in.ssRef && in.stepMeasure < 0.0001) d = 3.0;
        if (d > 20.0) d = 20.0;
        out = {StepOutcome::FirstFailure, d, true};
    } else {
        out = {StepOutcome::SecondFailure, 4.0 * in.damping, true};
    }
    return out;
}

}  // namespace vesk
