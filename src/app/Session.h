#pragma once
// Everything one program run keeps: the console it talks through, the report output,
// the run settings and the data records. Created once by the program body and passed
// by reference; no module keeps state of its own.
#include "app/ProgramWindows.h"
#include "common/FitSettings.h"
#include "console/Console.h"

namespace vesk {

struct Session {
    Session(Console& c, ProgramWindows& w) : console(c), windows(w), consoleReport(c), reportOutput(&consoleReport) {}

    Console& console;
    ProgramWindows& windows;
    ConsoleOutput consoleReport;  // the report output bound to the screen
    TextOutput* reportOutput;     // where reports go now (screen or printer)
    FitSettings settings;
};

}  // namespace vesk
