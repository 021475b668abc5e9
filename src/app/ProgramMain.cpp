#include "app/ProgramMain.h"

#include "common/ProgramEnd.h"
#include "console/Console.h"

namespace vesk {

int RunProgramBody(Console& console, const std::function<void()>& body) {
    ProgramEnd end(0, ProgramEnd::Kind::Exit);
    try {
        body();
        console.ExitProgram(0);
    } catch (const ProgramEnd& e) {
        end = e;
    }
    try {
        console.Shutdown(end);
    } catch (const ProgramEnd&) {
        // A scripted run whose script is used up in the end-of-run wait keeps the
        // program's own exit code.
    }
    return end.code();
}

}  // namespace vesk
