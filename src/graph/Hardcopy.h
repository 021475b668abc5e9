#pragma once
// Hardcopies of the graphics window: the viewport region of the picture printed as a
// black-and-white bitmap, scaled to the requested size and turned by a quarter, half or
// three-quarter turn. The hardcopies of a run go one below the other into one print
// document, which stays open until the program ends (PrintDocument::Finish).
#include <cstdint>
#include <string>

#include "graph/Graph.h"
#include "graph/PrintDocument.h"

namespace vesk {

class Hardcopy {
  public:
    Hardcopy(Graph& graph, PrintDocument& document) : graph_(graph), document_(document) {}

    // left margin, width and height in 1/216 inch (a 0 width or height keeps the
    // picture's proportions; both 0: nothing happens); orientation 0-3 (another value
    // raises EGraphError). Returns the document's note for the console when this call
    // opened it (where the document goes when not to a printer), else an empty text.
    // Sizes too large for the printer resolution write
    // "PrintViewPort: Zu starke Vergr\xF6\xDF" "erung!" at (0, 0) of the graphics
    // window and end the run with code 1 (ProgramEnd).
    std::string PrintViewPort(int left, int width, int height, std::uint8_t orientation);

  private:
    Graph& graph_;
    PrintDocument& document_;
};

}  // namespace vesk
