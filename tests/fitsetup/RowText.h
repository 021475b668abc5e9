#pragma once
// Expected screen rows: a prompt with the value written over it at a column.
#include <string>

namespace vesk::test {

// `row` with `text` written from column `column` (1-based), without trailing blanks.
inline std::string Overlay(std::string row, int column, const std::string& text) {
    const std::size_t at = static_cast<std::size_t>(column - 1);
    if (row.size() < at + text.size()) row.resize(at + text.size(), ' ');
    row.replace(at, text.size(), text);
    row.erase(row.find_last_not_of(' ') + 1);
    return row;
}

// The row as the console shows it: trailing blanks dropped.
inline std::string Trimmed(std::string row) {
    row.erase(row.find_last_not_of(' ') + 1);
    return row;
}

}  // namespace vesk::test
