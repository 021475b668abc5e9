#pragma once
// Runs the program body in a console and ends it the way the console ends a run:
// the caption, the end-of-run wait where one is due, and the process exit code.
#include <functional>

namespace vesk {

class Console;

// body runs the program; the returned code is the process exit code.
int RunProgramBody(Console& console, const std::function<void()>& body);

}  // namespace vesk
