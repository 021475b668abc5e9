#pragma once
// What the console window shows, cell by cell: the character and attribute each cell
// was last painted with (or will be, once the repaints asked for are done), or that it
// is not known. A write then repaints only the cells that differ from what is shown, and
// a scroll moves the pixels up a row instead of painting every row again.
#include <vector>

#include "console/ConsoleHost.h"
#include "console/ScreenRing.h"

namespace vesk {

// One row's run of cells to paint: columns [left, right).
struct CellSpan {
    int row = 0, left = 0, right = 0;
};

class ShownCells {
  public:
    // The cells of `cells` that the screen holds differently from what is shown (or not
    // known), as one span per row from the first to the last such cell; they count as
    // shown from now on.
    std::vector<CellSpan> Differing(const ScreenRing& screen, const CellRect& cells);
    // The cells of `cells` have just been painted (in whole or in part) from the screen:
    // one whose screen cell is no longer what it is noted to show is not known any more
    // (its pixels may show either).
    void Painted(const ScreenRing& screen, const CellRect& cells);
    void ForgetAll() { known_.assign(known_.size(), 0); }
    // The picture moved up by one row: the bottom row is not known.
    void ScrollUp();

  private:
    void Fit(const ScreenRing& screen);
    std::size_t At(int column, int row) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
               static_cast<std::size_t>(column);
    }
    CellRect Clipped(const CellRect& cells) const;

    int columns_ = 0, rows_ = 0;
    std::vector<Cell> cells_;
    std::vector<unsigned char> known_;  // 1: cells_ holds what the cell shows
};

}  // namespace vesk
