// The label editor of the interactive view: a text typed onto the graph, horizontally or
// reading upwards, kept for the HPGL plot.
#include <vector>

#include "console/Console.h"
#include "console/CrtColorTable.h"
#include "graph/Graph.h"
#include "screengraphs/GraphView.h"
#include "screengraphs/PlotWindow.h"

namespace vesk {

namespace {

// Three times the height of the normal graph text.
constexpr std::uint16_t kLabelMultX = 45, kLabelMultY = 30, kLabelDiv = 10;
constexpr int kVerticalShift = 20;   // vertical labels start this far left of the cross hairs
constexpr int kUnderscoreBack = 15;  // an underscore goes under the preceding character

struct TypedCharacter {
    QPoint drawnAt;  // where the character was drawn
    QPoint before;   // the writing position before it
};

}  // namespace

void GraphView::TypeLabel(LabelDirection direction, int x, int y) {
    const bool vertical = direction == LabelDirection::Vertical;
    graph_.SetUserCharSize(kLabelMultX, kLabelDiv, kLabelMultY, kLabelDiv);
    graph_.SetTextAttributes(0, vertical ? 90 : 0);
    graph_.SetColor(White);

    const QPoint start = vertical ? QPoint(x - kVerticalShift, y) : QPoint(x, y);
    // "Back" is against the writing direction: left for horizontal text, down for text
    // that reads upwards.
    const QPoint back = vertical ? QPoint(0, kUnderscoreBack) : QPoint(-kUnderscoreBack, 0);
    std::string text;
    std::vector<TypedCharacter> typed;
    QPoint at = start;
    for (;;) {
        const int key = console_.ReadKey();
        if (key == 0) {  // extended keys have no place in a label
            console_.ReadKey();
            continue;
        }
        if (key == ViewKey::Enter) break;
        if (key == ViewKey::Backspace) {
            if (text.empty()) continue;
            const TypedCharacter last = typed.back();
            graph_.SetColor(Black);
            graph_.OutTextXY(last.drawnAt.x(), last.drawnAt.y(), std::string(1, text.back()));
            graph_.SetColor(White);
            at = last.before;
            text.pop_back();
            typed.pop_back();
            continue;
        }
        if (key < ' ' || text.size() >= kMaxLabelLength) continue;
        const char c = static_cast<char>(key);
        const QPoint drawAt = c == '_' ? at + back : at;
        graph_.OutTextXY(drawAt.x(), drawAt.y(), std::string(1, c));
        typed.push_back({drawAt, at});
        text.push_back(c);
        at = graph_.CurrentPosition();
    }

    graph_.SetTextAttributes(0, 0);
    window_.SetLabelSize(false);
    if (text.empty()) return;
    const PlotLayout& p = window_.layout();
    GraphLabel label{text, start.x() - p.left, p.maxY - start.y() - p.bottom, p.width, p.height};
    (vertical ? records_.labels.vertical : records_.labels.horizontal).push_back(std::move(label));
}

}  // namespace vesk
