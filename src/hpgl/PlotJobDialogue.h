#pragma once
// The questions of a plot job that choose what is drawn: residual-only plots with their
// resolution, a distribution or noise plot when those were computed, or a data plot with
// its spread, data points, symbols, residuals below and extension factor.
#include "hpgl/PlotJob.h"
#include "hpgl/PlotSources.h"

namespace vesk {

class ConsoleDialogue;

// What the program has computed that a plot can show.
struct PlotAvailability {
    bool fitting = false;       // fitting switched on (at least one iteration)
    bool distribution = false;  // a distribution has been computed
    bool tiNoise = false;       // time-independent noise has been computed
    bool riNoise = false;       // radially independent noise has been computed
};
PlotAvailability PlotAvailabilityOf(const PlotSources& src);

// Asks the job's questions and sets job.kind and the choices of that kind. With
// job.distributionDirect the kind is the distribution plot and nothing is asked.
// Residual-only plots set residualsBelow (the residual style is asked for them) and the
// extension mode A.
void AskPlotJobQuestions(PlotJob& job, const PlotAvailability& available, ConsoleDialogue& ask);

}  // namespace vesk
