#include "screengraphs/ProgressTextLayout.h"

#include <algorithm>

namespace vesk {

ProgressTextLines LayOutProgressTexts(const std::vector<ProgressTextGroup>& groups,
                                      const ProgressTextBox& box,
                                      const std::function<int(const std::string&)>& widthOf) {
    ProgressTextLines out;
    const int lineHeight = std::max(box.lineHeight, 1);
    int y = box.top;
    for (const ProgressTextGroup& group : groups) {
        if (group.empty()) continue;
        int x = box.left;
        bool lineEmpty = true;
        for (const ProgressTextItem& item : group) {
            const int w = widthOf(item.text);
            if (!lineEmpty && x + w > box.right) {
                y += lineHeight;
                x = box.left;
                lineEmpty = true;
            }
            out.texts.push_back(PlacedText{x, y, item.colour, item.text});
            x += w + box.gap;
            lineEmpty = false;
        }
        y += lineHeight;
    }
    out.bottom = y;
    return out;
}

}  // namespace vesk
