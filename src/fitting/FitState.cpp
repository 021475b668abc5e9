#include "fitting/FitState.h"

namespace vesk {

void FitState::Load(const OneBased<double>& values, const OneBased<int>& estimatedList) {
    parameters = values;
    estimated = estimatedList;
    iterationCount = 0;
    faultCount = 0;
    started = false;
    standardDeviations.clear();
}

}  // namespace vesk
