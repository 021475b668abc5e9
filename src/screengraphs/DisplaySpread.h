#pragma once
// Which traces of the working sequence a fit graph shows (option B): from the
// start-th position of the sequence, every step-th, leaving out the last `cut` positions.
#include <vector>

namespace vesk {

struct TraceStore;

struct DisplaySpread {
    int start = 1;  // first shown position, counted from firstTrace (1: firstTrace itself)
    int cut = 0;    // positions not shown at the end of the sequence
    int step = 1;   // every step-th position

    void Reset() { *this = DisplaySpread{}; }
};

// The shown positions of the working order: firstTrace + start - 1, then every step-th
// up to lastTrace - cut. Positions that name no loaded trace are left out. A start below
// 1 counts as 1, a step below 1 as 1, a negative cut as 0.
std::vector<int> DisplayedPositions(const TraceStore& store, const DisplaySpread& spread);

}  // namespace vesk
