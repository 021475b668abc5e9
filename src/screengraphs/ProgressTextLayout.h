#pragma once
// Text items laid out in lines for the fit window: each group starts on a new line, its
// items follow one another left to right, separated by a gap, and wrap to the next line
// before they would pass the right margin. No two items overlap.
#include <functional>
#include <string>
#include <vector>

#include "screengraphs/PlacedText.h"

namespace vesk {

struct ProgressTextItem {
    std::string text;
    int colour = 15;
};
using ProgressTextGroup = std::vector<ProgressTextItem>;

struct ProgressTextBox {
    int left = 0, right = 0;  // the items lie within left..right (an item wider than the box stands alone)
    int top = 0;              // row of the first line
    int lineHeight = 1;
    int gap = 0;  // pixels between items of a line
};

struct ProgressTextLines {
    std::vector<PlacedText> texts;
    int bottom = 0;  // first row below the last line
};

ProgressTextLines LayOutProgressTexts(const std::vector<ProgressTextGroup>& groups,
                                      const ProgressTextBox& box,
                                      const std::function<int(const std::string&)>& widthOf);

}  // namespace vesk
