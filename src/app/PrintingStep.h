#pragma once
// Printing from the option menu, and the end of the program.
namespace vesk {

struct Session;

// Option D: the report (and a pending hardcopy) to the printer. Returns the key read
// after "data send off" when it is U or Z (the next option), else a blank.
char PrintResults(Session& session);
// Option X: the pending hardcopy is sent on its own.
void PrintPendingHardcopy(Session& session);
// E confirmed: the graphics window closed, the plot file's trailer, the report output closed.
void FinishProgram(Session& session);

}  // namespace vesk
