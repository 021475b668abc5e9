#include "scandata/MeniscusRule.h"

namespace vesk {

MeniscusRuleResult ApplyMeniscusRule(double startRadius, double meniscus) {
    if (meniscus > 1.02 * startRadius) return {meniscus, startRadius, startRadius};
    return {startRadius, meniscus, startRadius};
}

}  // namespace vesk
