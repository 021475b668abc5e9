#pragma once
// Where the stored data begin and where fitting begins, from the marked start radius and
// meniscus. A meniscus clearly right of the start (more than 2 % further out) becomes the
// start of fitting, and the data from the old start on are stored; otherwise fitting
// starts at the marked start and the data are stored from the meniscus on.
namespace vesk {

struct MeniscusRuleResult {
    double startRadius = 0;     // start radius for fitting
    double storeStart = 0;      // inner limit of the stored data
    double fitWindowStart = 0;  // inner limit of the second cut
};

MeniscusRuleResult ApplyMeniscusRule(double startRadius, double meniscus);

}  // namespace vesk
