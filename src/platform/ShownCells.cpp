#include "platform/ShownCells.h"

#include <algorithm>

namespace vesk {

void ShownCells::Fit(const ScreenRing& screen) {
    if (screen.columns() == columns_ && screen.rows() == rows_) return;
    columns_ = screen.columns();
    rows_ = screen.rows();
    const std::size_t size = static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
    cells_.assign(size, Cell{});
    known_.assign(size, 0);
}

CellRect ShownCells::Clipped(const CellRect& cells) const {
    return CellRect{std::max(cells.left, 0), std::max(cells.top, 0), std::min(cells.right, columns_),
                    std::min(cells.bottom, rows_)};
}

std::vector<CellSpan> ShownCells::Differing(const ScreenRing& screen, const CellRect& cells) {
    Fit(screen);
    std::vector<CellSpan> spans;
    const CellRect r = Clipped(cells);
    if (r.empty()) return spans;
    for (int row = r.top; row < r.bottom; ++row) {
        int left = -1, right = -1;
        for (int column = r.left; column < r.right; ++column) {
            const Cell& now = screen.at(column, row);
            const std::size_t at = At(column, row);
            if (known_[at] && cells_[at].ch == now.ch && cells_[at].attr == now.attr) continue;
            if (left < 0) left = column;
            right = column + 1;
        }
        if (left < 0) continue;
        for (int column = left; column < right; ++column) {
            cells_[At(column, row)] = screen.at(column, row);
            known_[At(column, row)] = 1;
        }
        spans.push_back(CellSpan{row, left, right});
    }
    return spans;
}

void ShownCells::Painted(const ScreenRing& screen, const CellRect& cells) {
    Fit(screen);
    const CellRect r = Clipped(cells);
    if (r.empty()) return;
    for (int row = r.top; row < r.bottom; ++row)
        for (int column = r.left; column < r.right; ++column) {
            const Cell& now = screen.at(column, row);
            const std::size_t at = At(column, row);
            if (cells_[at].ch != now.ch || cells_[at].attr != now.attr) known_[at] = 0;
        }
}

void ShownCells::ScrollUp() {
    if (rows_ == 0) return;
    const std::size_t row = static_cast<std::size_t>(columns_);
    std::move(cells_.begin() + static_cast<std::ptrdiff_t>(row), cells_.end(), cells_.begin());
    std::move(known_.begin() + static_cast<std::ptrdiff_t>(row), known_.end(), known_.begin());
    std::fill(known_.end() - static_cast<std::ptrdiff_t>(row), known_.end(), 0);
}

}  // namespace vesk
