#include "models/ParameterVector.h"

#include <algorithm>

namespace vesk {

ParameterVector ParameterVector::ForModel(ModelKind kind, int components) {
    ParameterVector p;
    p.kind = kind;
    p.count = ParameterCount(kind, components);  // validates the component count
    p.components = components;
    p.diffusionSlot = DiffusionSlot(kind);
    return p;
}

bool ParameterVector::IsEstimated(int index) const {
    return std::binary_search(estimate.begin(), estimate.end(), index);
}

std::string ParameterVector::SetEstimated(std::vector<int> indices) {
    for (int i : indices)
        if (i < 1 || i > count)
            return "parameter " + std::to_string(i) + " is not a parameter of model " + ModelLetter(kind) +
                   " (1 to " + std::to_string(count) + ")";
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    estimate = std::move(indices);
    return {};
}

void ParameterVector::EstimateAll() {
    estimate.clear();
    for (int i = 1; i <= count; ++i) estimate.push_back(i);
}

}  // namespace vesk
