#pragma once
// The loading flow's range marking on the screen: the trace (or all traces) drawn in the
// graphics window and the interactive view in mode N, in which the user picks the start
// (A) and end (E) of the fit range, the meniscus (M) and the bottom (B). The window is
// hidden again afterwards, so the console shows the loading dialogue.
#include "scandata/RangeMarkingView.h"

namespace vesk {

class GraphView;
class PlotWindow;

class ScreenRangeMarking : public RangeMarkingView {
  public:
    ScreenRangeMarking(PlotWindow& window, GraphView& view) : window_(window), view_(view) {}

    // DrawRawScan of trace t over its own radius range, then the view. Values the user
    // does not pick keep those of `current`; on the reference scan the meniscus and the
    // bottom are not asked for and come back unchanged.
    RangeMarks MarkTrace(const TraceStore& store, std::size_t t, bool isReference,
                         const RangeMarks& current) override;
    // DrawLoadedTraces over the radius range of all used traces, then the view.
    RangeMarks MarkSeries(const TraceStore& store, const RangeMarks& current) override;

  private:
    RangeMarks RunView(const RangeMarks& current, int scansLoaded, bool isReference);

    PlotWindow& window_;
    GraphView& view_;
};

}  // namespace vesk
