#pragma once
// A text written at a fixed place of the graph in one colour: the pieces of the cross
// hairs' info line and value display. Erasing writes the same text again in black.
#include <string>
#include <vector>

namespace vesk {

class Graph;

struct PlacedText {
    int x = 0, y = 0;
    int colour = 15;
    std::string text;
};

// Writes the texts, each in its colour, or all in black when erasing. The drawing
// colour is left at the last one used.
void WritePlacedTexts(Graph& graph, const std::vector<PlacedText>& texts, bool erase);

}  // namespace vesk
