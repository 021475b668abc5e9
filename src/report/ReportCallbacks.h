#pragma once
// What the report asks of the dialogue while it writes: console colour changes between
// its lines, and pauses in which the user reads the screen (the dialogue waits for a
// key). Empty functions ignore them.
#include <functional>

#include "report/ReportColour.h"

namespace vesk {

struct ReportCallbacks {
    ReportColour colour;
    std::function<void()> pause;
};

inline constexpr int kReportLightGreen = 10;
inline constexpr int kReportMagenta = 13;

}  // namespace vesk
