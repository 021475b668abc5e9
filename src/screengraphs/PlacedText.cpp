#include "screengraphs/PlacedText.h"

#include "graph/Graph.h"

namespace vesk {

void WritePlacedTexts(Graph& graph, const std::vector<PlacedText>& texts, bool erase) {
    for (const PlacedText& t : texts) {
        graph.SetColor(erase ? 0 : t.colour);
        graph.OutTextXY(t.x, t.y, t.text);
    }
}

}  // namespace vesk
