#pragma once
// Option Z of the menu, and the distribution plot asked for at the end of a distribution
// run: the slide-text question, the HPGL plot job, and the end-of-program bytes that
// reset a laser printer after the plot files of a run.

namespace vesk {

struct Session;

// Clears the screen, asks "Bold text for slide ?" and runs the plot job (for the
// distribution plot without the job's own questions when `distributionDirect`). After
// the job the next plot of an appended file is placed above this one.
void RunPlotStep(Session& session, bool distributionDirect);

// At the end of the program: a plot file written in this run gets the bytes ESC % 0 A
// ESC E and a line end appended, which return an HP laser printer from HP-GL/2 to its
// normal mode.
void FinishPlotFile(Session& session);

}  // namespace vesk
