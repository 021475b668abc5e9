#pragma once
// Which rows of each pixel column the curves and data points of a graph cover: the
// topmost and the bottommost covered row per column. It tells the fit graph of models N
// and R where the residual band and the noise panels may go without covering a curve.
#include <vector>

namespace vesk {

class ColumnOccupancy {
  public:
    // Columns first..last (inclusive).
    ColumnOccupancy(int firstColumn, int lastColumn);

    // Rows top..bottom of one column (either order); columns outside the range are ignored.
    void Cover(int column, int top, int bottom);
    // The pixels of a straight segment: every column between the ends covers the rows the
    // segment passes there.
    void CoverSegment(int x1, int y1, int x2, int y2);

    // Adds what `other` (of the same columns) covers.
    void Take(const ColumnOccupancy& other);

    bool Covered(int column) const;
    // Whether column covers any row of top..bottom.
    bool CoversRows(int column, int top, int bottom) const;
    int firstColumn() const { return first_; }
    int lastColumn() const { return first_ + static_cast<int>(top_.size()) - 1; }

  private:
    int first_;
    std::vector<int> top_;     // smallest covered row; a large value when none
    std::vector<int> bottom_;  // largest covered row; -1 when none
};

// The first column from which the panels of a graph go to the lower region: the first
// column whose curves reach into the top region (rows 0..topRegionEnd), provided that
// right of it fewer columns reach into the lower region (lowerRegionStart..
// lowerRegionEnd) than into the top one. lastColumn + 1 when the top region is free, or
// when the lower region is no better.
int PanelSplitColumn(const ColumnOccupancy& occupancy, int topRegionEnd, int lowerRegionStart,
                     int lowerRegionEnd);

}  // namespace vesk
