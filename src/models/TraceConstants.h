#pragma once
// What the formula of one component computes from the parameters and the trace alone:
// the same at every point of a trace. The fit variant computes it once per trace (the
// trace state keeps it, see TraceState); the other variants compute it at each point.
// Each model fills the fields it uses (models N, R and C; see SectorCellConstants).
#include <cstddef>

#include "models/Dual.h"

namespace vesk {

template <class T>
struct TraceConstants {
    T w{};             // W = sigma q
    T epsRaw{};        // epsilon = 2 D / (W rm^2) before its floor
    T eps{};           // epsilon after its floor
    T quarterEps{};    // epsilon / 4
    T k1{};            // 1 - epsilon / 2
    T k2{};            // 1 + epsilon / 2
    T twoOverEps{};    // 2 / epsilon
    T k2TwoOverEps{};  // k2 (2 / epsilon)
    T rhoEps{};        // (rm / rb)^2 epsilon
    T y1{};            // Y1, with the slope Y1d by the unfloored epsilon
    T epsY2{};         // epsilon Y2, Y2 with the slope Y2d by the unfloored epsilon
    T halfC{};         // c / 2
};

// The constants with their derivatives along the directions I... only (see SelectDirections).
template <std::size_t... I, std::size_t N, class D>
TraceConstants<Dual<sizeof...(I), D>> SelectDirections(const TraceConstants<Dual<N, D>>& k) {
    TraceConstants<Dual<sizeof...(I), D>> r;
    r.w = SelectDirections<I...>(k.w);
    r.epsRaw = SelectDirections<I...>(k.epsRaw);
    r.eps = SelectDirections<I...>(k.eps);
    r.quarterEps = SelectDirections<I...>(k.quarterEps);
    r.k1 = SelectDirections<I...>(k.k1);
    r.k2 = SelectDirections<I...>(k.k2);
    r.twoOverEps = SelectDirections<I...>(k.twoOverEps);
    r.k2TwoOverEps = SelectDirections<I...>(k.k2TwoOverEps);
    r.rhoEps = SelectDirections<I...>(k.rhoEps);
    r.y1 = SelectDirections<I...>(k.y1);
    r.epsY2 = SelectDirections<I...>(k.epsY2);
    r.halfC = SelectDirections<I...>(k.halfC);
    return r;
}

}  // namespace vesk
