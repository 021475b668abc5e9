#include "screengraphs/DisplaySpread.h"

#include <algorithm>

#include "scandata/TraceStore.h"

namespace vesk {

std::vector<int> DisplayedPositions(const TraceStore& store, const DisplaySpread& spread) {
    std::vector<int> positions;
    const int first = std::max<int>(store.firstTrace, 1) + std::max(spread.start, 1) - 1;
    const int last =
        std::min<int>(store.lastTrace, static_cast<int>(store.order.size())) - std::max(spread.cut, 0);
    const int step = std::max(spread.step, 1);
    for (int p = first; p <= last; p += step) {
        const int t = store.order[static_cast<std::size_t>(p)];
        if (t >= 1 && static_cast<std::size_t>(t) <= store.traces.size()) positions.push_back(p);
    }
    return positions;
}

}  // namespace vesk
