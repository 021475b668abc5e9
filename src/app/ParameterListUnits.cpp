#include "app/ParameterListUnits.h"

#include <algorithm>

namespace vesk {

namespace {

int Components(ModelKind kind, int components) { return std::clamp(components, 1, MaxComponents(kind)); }

}  // namespace

bool IsSvedbergSlot(ModelKind kind, int components, int index) {
    for (int k = 1; k <= Components(kind, components); ++k)
        if (SlotsOfComponent(kind, k).svedberg == index) return true;
    return false;
}

bool IsDiffusionSlot(ModelKind kind, int components, int index) {
    for (int k = 1; k <= Components(kind, components); ++k)
        if (SlotsOfComponent(kind, k).diffusion == index) return true;
    return false;
}

double DisplayFactor(ModelKind kind, int components, int index, double omega2First) {
    if (IsSvedbergSlot(kind, components, index)) return 1e13 / omega2First;
    if (IsDiffusionSlot(kind, components, index)) return 1e7;
    return 1.0;
}

}  // namespace vesk
