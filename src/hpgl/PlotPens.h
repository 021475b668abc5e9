#pragma once
// The running pen of the trace plots: pens 1 to 6 in turn, one per trace. The pen
// starts at the first drawn file number when that is at most 6, else at 1, and moves on
// by one before each trace (7 becoming 1), so with the first file 1 the traces are drawn
// with pens 2, 3, 4, 5, 6, 1, 2, ...
#include "hpgl/PlotFile.h"

namespace vesk {

class PlotPens {
  public:
    static constexpr int kPenCount = 6;

    explicit PlotPens(int firstDrawnFile)
        : pen_(firstDrawnFile >= 1 && firstDrawnFile <= kPenCount ? firstDrawnFile : 1) {}

    // The pen of the next trace.
    int Next() {
        pen_ = pen_ % kPenCount + 1;
        return pen_;
    }
    // Moves to the pen of the next trace and writes "SP" p ";" with a line end.
    void SelectNext(PlotFile& file) { file.WriteLn("SP" + PlotFile::Int(Next()) + ";"); }

  private:
    int pen_;
};

}  // namespace vesk
