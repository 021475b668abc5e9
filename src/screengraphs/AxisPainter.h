#pragma once
// Drawing of the plot frame, the tick marks on all four sides, the bold axis labels and
// the trace legend, in the current colour, from the layout and axes of the window.
#include <vector>

#include "screengraphs/PlotWindow.h"

namespace vesk {

// The closed frame (L, 0) - (maxX, 0) - (maxX, H) - (L, H) - (L, 0).
void DrawFrame(PlotWindow& window);

// Every abscissa tick: 6 pixels down from the frame's bottom line and 3 pixels at the top.
void DrawXTicks(PlotWindow& window);

// The labels of every stride-th abscissa tick in the large size, bold, on the label row,
// each starting maxX div 60 left of its tick; drawing stops before a label that would
// pass the right edge of the window.
void DrawXLabels(PlotWindow& window);

// Every ordinate tick: 6 pixels left of the frame's left edge and 6 inside its right edge.
void DrawYTicks(PlotWindow& window);

// The ordinate labels in the large size, bold, right-aligned in four character cells at
// the left edge of the window, their baseline on the row of their tick height; below
// zero (when the ordinate reaches there) with a leading "-".
void DrawYLabels(PlotWindow& window);

// The legend of the traces of a fit graph: entry g (from 0) is the trace position
// positions[g] as an integer of width 2 in the legend colour of g, at (R(10 sx),
// R(24 g sy)), in the normal size. The drawing colour is kept.
void DrawTraceLegend(PlotWindow& window, const std::vector<int>& positions);

// One axis label character by character from (x, y), each advance Cw (Cp after a "."),
// drawn four times: at the offsets (0, 0), (1, 0), (0, dy), (1, dy).
void DrawBoldLabel(PlotWindow& window, int x, int y, const std::string& text, int dy);

}  // namespace vesk
