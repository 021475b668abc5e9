#pragma once
// What a distribution plot keeps while its job runs: the s range and the files drawn,
// and the form (one picture, or the normal distributions and the extrapolated one in two
// files). The footer label of the job reads it.

namespace vesk {

struct DistributionPlotState {
    bool scanRange = false;  // the distributions of a range of scans with the extrapolated one
    double sStart = 0;       // Svedberg
    double sStop = 0;
    int firstFile = 1;  // the range's files: numbers of the collected curves
    int lastFile = 1;
    bool onePicture = true;   // both in one picture, else two files
    bool secondFile = false;  // the current plot file is the second of the pair
};

}  // namespace vesk
