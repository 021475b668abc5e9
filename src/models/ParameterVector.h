#pragma once
// The parameters of a fit: 16 values in internal units (1-based, slots beyond the
// model's count are 0), the model whose layout they follow, the list of estimated
// parameters and their standard deviations after a fit.
#include <string>
#include <vector>

#include "common/OneBased.h"
#include "models/ModelKind.h"

namespace vesk {

struct ParameterVector {
    ModelKind kind = ModelKind::N;
    OneBasedArray<double, kMaxParameters> values;  // P[1..16]
    int count = 0;                                 // parameters of the model
    int diffusionSlot = 0;                         // index of D of component 1
    int components = 1;                            // 1 to 4
    std::vector<int> estimate;                     // estimated indices, ascending
    OneBasedArray<double, kMaxParameters> standardDeviation;

    // An all-zero vector with the layout of the model; nothing estimated. Throws
    // std::invalid_argument for a component count the model does not offer.
    static ParameterVector ForModel(ModelKind kind, int components = 1);

    ComponentSlots Slots(int component) const { return SlotsOfComponent(kind, component); }
    bool IsEstimated(int index) const;
    // Replaces the estimated list (sorted, duplicates removed). Returns an empty string,
    // or a message naming the first index outside 1..count (the list is then unchanged).
    std::string SetEstimated(std::vector<int> indices);
    // Estimates every parameter 1..count.
    void EstimateAll();
};

}  // namespace vesk
