#pragma once
// The formula of one component of any model, chosen by the model letter.
#include "models/FaxenFormulas.h"
#include "models/ModelKind.h"
#include "models/SectorCellFormula.h"
#include "models/SyntheticBoundaryFormulas.h"

namespace vesk::formulas {

// Models whose formulas take their trace constants (TraceConstants) as an input.
inline bool UsesTraceConstants(ModelKind kind) {
    return kind == ModelKind::N || kind == ModelKind::R || kind == ModelKind::C;
}

// The trace constants of a model for which UsesTraceConstants holds.
template <class T>
TraceConstants<T> ComponentTraceConstants(ModelKind kind, const ComponentInputs<T>& in,
                                          const PointInputs& pt) {
    return SectorCellConstants(in, pt, kind != ModelKind::R, kind != ModelKind::C);
}

// The component of such a model with its trace constants computed beforehand.
template <class T>
ComponentTerms<T> EvaluateComponent(ModelKind kind, const ComponentInputs<T>& in, const PointInputs& pt,
                                    const TraceConstants<T>& k) {
    switch (kind) {
        case ModelKind::N:
            return SectorCellComponent(in, pt, k);
        case ModelKind::C:
            return FaxenComponent(in, pt, k);
        case ModelKind::R:
            return SyntheticWithBottomComponent(in, pt, k);
        default:
            break;
    }
    return {};
}

// The same with derivatives along the fit directions, the terms inside the factor c/2
// carried on the inner directions (the same value and derivatives; see
// SectorCellComponentOnFitDirections). `innerK` is `k` on the inner directions.
template <class D>
ComponentTerms<Dual<kFitDirections, D>> EvaluateComponentOnFitDirections(
    ModelKind kind, const ComponentInputs<Dual<kFitDirections, D>>& in, const PointInputs& pt,
    const TraceConstants<Dual<kFitDirections, D>>& k,
    const TraceConstants<Dual<kInnerDirections, D>>& innerK) {
    switch (kind) {
        case ModelKind::N:
            return SectorCellComponentOnFitDirections(in, pt, k, innerK);
        case ModelKind::C:
            return FaxenComponentOnFitDirections(in, pt, k, innerK);
        case ModelKind::R:
            return SyntheticWithBottomComponentOnFitDirections(in, pt, k, innerK);
        default:
            break;
    }
    return {};
}

template <class T>
ComponentTerms<T> EvaluateComponent(ModelKind kind, const ComponentInputs<T>& in, const PointInputs& pt) {
    switch (kind) {
        case ModelKind::N:
        case ModelKind::C:
        case ModelKind::R:
            return EvaluateComponent(kind, in, pt, ComponentTraceConstants(kind, in, pt));
        case ModelKind::M:
            return ConcentrationDependentFaxenComponent(in, pt);
        case ModelKind::O:
            return HolladayComponent(in, pt);
        case ModelKind::D:
            return PhiloComponent(in, pt);
        case ModelKind::H:
            return HiesterVermeulenComponent(in, pt);
        case ModelKind::P:
            return LnxTauComponent(in, pt);
        case ModelKind::S:
            return ConcentrationDependentSyntheticComponent(in, pt);
        case ModelKind::L:  // no closed form: the pass evaluates it from numerical solutions
            break;
    }
    return {};
}

}  // namespace vesk::formulas
