#pragma once
// Everything one program run keeps: the console it talks through, the windows, the
// report output, the run settings and the data records. Created once by the program
// body and passed by reference; no module keeps state of its own.
#include "app/ProgramWindows.h"
#include "common/FitSettings.h"
#include "console/Console.h"
#include "scandata/LoadingContext.h"
#include "scandata/LoadingState.h"
#include "scandata/ReferenceData.h"
#include "scandata/SeriesFiles.h"
#include "scandata/TraceStore.h"
#include "screengraphs/GraphView.h"
#include "screengraphs/ScreenRangeMarking.h"

namespace vesk {

struct Session {
    Session(Console& c, ProgramWindows& w)
        : console(c),
          windows(w),
          consoleReport(c),
          reportOutput(&consoleReport),
          graphView(w.plotWindow(), w.hardcopy(), graphRecords),
          rangeMarking(w.plotWindow(), graphView) {}

    Console& console;
    ProgramWindows& windows;
    ConsoleOutput consoleReport;  // the report output bound to the screen
    TextOutput* reportOutput;     // where reports go now (screen or printer)

    FitSettings settings;
    TraceStore traces;
    SeriesFiles files;
    LoadingState loading;
    ReferenceData reference;

    GraphViewRecords graphRecords;
    GraphView graphView;
    ScreenRangeMarking rangeMarking;

    LoadingContext Loading() {
        return LoadingContext{console, settings, traces, files, loading, reference, rangeMarking};
    }
};

}  // namespace vesk
