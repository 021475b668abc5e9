#include "models/ModelRules.h"

namespace vesk {

Real EpsilonFloor(ModelKind kind, ModelVariant variant) {
    constexpr Real kFitFloorN = 0.0001L;
    constexpr Real kFloor = 0.00005L;
    switch (kind) {
        case ModelKind::N:
            return variant == ModelVariant::Fit ? kFitFloorN : variant == ModelVariant::Plot ? kFloor : 0;
        case ModelKind::R:
            return variant == ModelVariant::Gradient ? 0 : kFloor;
        case ModelKind::C:
        case ModelKind::M:
        case ModelKind::S:
            return kFloor;
        case ModelKind::O:
        case ModelKind::D:
        case ModelKind::H:
            return variant == ModelVariant::Fit ? kFloor : 0;
        case ModelKind::P:
            return 0;
    }
    return 0;
}

Real PointTime(ModelKind kind, const ModelContext& context, const TraceContext& trace, Real r) {
    const Real t0 = trace.scanStartTime;
    const Real k = context.slitFactor;
    switch (kind) {
        case ModelKind::P:
            return t0;
        case ModelKind::O:
            return t0 + (r - 5 - 0.0001L * trace.firstRadius) * k;
        default:
            return t0 + (r - trace.firstRadius) * k;
    }
}

}  // namespace vesk
