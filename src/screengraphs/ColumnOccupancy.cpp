#include "screengraphs/ColumnOccupancy.h"

#include <algorithm>
#include <climits>

namespace vesk {

ColumnOccupancy::ColumnOccupancy(int firstColumn, int lastColumn) : first_(firstColumn) {
    const std::size_t n =
        lastColumn >= firstColumn ? static_cast<std::size_t>(lastColumn - firstColumn + 1) : 0;
    top_.assign(n, INT_MAX);
    bottom_.assign(n, -1);
}

void ColumnOccupancy::Cover(int column, int top, int bottom) {
    if (column < first_ || column > lastColumn()) return;
    if (top > bottom) std::swap(top, bottom);
    const std::size_t i = static_cast<std::size_t>(column - first_);
    top_[i] = std::min(top_[i], top);
    bottom_[i] = std::max(bottom_[i], bottom);
}

void ColumnOccupancy::CoverSegment(int x1, int y1, int x2, int y2) {
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    if (x1 == x2) {
        Cover(x1, y1, y2);
        return;
    }
    // Column x covers the rows between the segment's rows at x - 1/2 and x + 1/2.
    const double slope = double(y2 - y1) / double(x2 - x1);
    const int from = std::max(x1, first_), to = std::min(x2, lastColumn());
    for (int x = from; x <= to; ++x) {
        const double a = y1 + slope * (std::max(x - 0.5, double(x1)) - x1);
        const double b = y1 + slope * (std::min(x + 0.5, double(x2)) - x1);
        Cover(x, static_cast<int>(std::min(a, b) + 0.5), static_cast<int>(std::max(a, b) + 0.5));
    }
}

void ColumnOccupancy::Take(const ColumnOccupancy& other) {
    if (other.first_ != first_ || other.top_.size() != top_.size()) return;
    for (std::size_t i = 0; i < top_.size(); ++i) {
        top_[i] = std::min(top_[i], other.top_[i]);
        bottom_[i] = std::max(bottom_[i], other.bottom_[i]);
    }
}

bool ColumnOccupancy::Covered(int column) const {
    if (column < first_ || column > lastColumn()) return false;
    return bottom_[static_cast<std::size_t>(column - first_)] >= 0;
}

bool ColumnOccupancy::CoversRows(int column, int top, int bottom) const {
    if (!Covered(column)) return false;
    const std::size_t i = static_cast<std::size_t>(column - first_);
    return top_[i] <= bottom && bottom_[i] >= top;
}

int PanelSplitColumn(const ColumnOccupancy& occupancy, int topRegionEnd, int lowerRegionStart,
                     int lowerRegionEnd) {
    const int none = occupancy.lastColumn() + 1;
    int split = none;
    for (int x = occupancy.firstColumn(); x <= occupancy.lastColumn(); ++x) {
        if (occupancy.CoversRows(x, 0, topRegionEnd)) {
            split = x;
            break;
        }
    }
    if (split == none) return none;
    int topHits = 0, lowerHits = 0;
    for (int x = split; x <= occupancy.lastColumn(); ++x) {
        topHits += occupancy.CoversRows(x, 0, topRegionEnd);
        lowerHits += occupancy.CoversRows(x, lowerRegionStart, lowerRegionEnd);
    }
    return lowerHits < topHits ? split : none;
}

}  // namespace vesk
