#pragma once
// Console colour changes that report writers ask for between their lines. A writer only
// names the colour; the caller applies it to the console window (on paper nothing
// happens). An empty function ignores the changes.
#include <functional>

namespace vesk {

using ReportColour = std::function<void(int colour)>;

inline constexpr int kReportYellow = 14;
inline constexpr int kReportWhite = 15;

}  // namespace vesk
