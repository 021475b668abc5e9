#include "distributions/BridgmanS.h"

#include <cmath>

namespace vesk {

double BridgmanS(double radius, double meanTime, double meniscus, double omega2First) {
    return std::log(radius / meniscus) / (omega2First * meanTime) * 1e13;
}

}  // namespace vesk
