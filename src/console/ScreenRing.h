#pragma once
// The console's screen buffer: Rows x Columns cells, rows kept as a ring so that
// scrolling moves no memory. Logical row y (0 = top) is physical row (y + TopRow) mod Rows.
#include <cstdint>
#include <string>
#include <vector>

namespace vesk {

struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t attr = 7;
};

class ScreenRing {
public:
    void Allocate(int columns, int rows, std::uint8_t attr);
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    int topRow() const { return topRow_; }

    Cell& at(int column, int row) { return cells_[index(column, row)]; }
    const Cell& at(int column, int row) const { return cells_[index(column, row)]; }
    // Advance TopRow by one; the new bottom row is cleared with attr.
    void Scroll(std::uint8_t attr);
    void ClearRow(int row, std::uint8_t attr);
    void Fill(std::uint8_t attr);
    // The characters of logical row y (Latin-1 bytes, Columns long).
    std::string RowText(int row) const;

private:
    std::size_t index(int column, int row) const {
        return static_cast<std::size_t>((row + topRow_) % rows_) * columns_ + column;
    }
    int columns_ = 0, rows_ = 0, topRow_ = 0;
    std::vector<Cell> cells_;
};

}  // namespace vesk
