#include "app/FitGraphs.h"

#include <cstdio>

#include "app/Session.h"
#include "fitting/FitProgress.h"
#include "fitting/PassDisplay.h"
#include "fitting/ProgressItems.h"
#include "report/FormatScientific.h"
#include "screengraphs/LoadingDisplays.h"
#include "screengraphs/PlotLayout.h"

namespace vesk {

void FitDisplay::OpenFitWindow() {
    PlotWindow& plot = session_.windows.plotWindow();
    const FitSettings& s = session_.settings;
    const TopReserve reserve = TopReserveFor(s.model, s.eliminateRI || s.eliminateTI);
    if (session_.windows.graph().HasWindow()) plot.ReopenPlotWindow(reserve);
    else plot.OpenPlotWindow(reserve);
    session_.windows.graph().SetColor(White);
}

void FitDisplay::ShowResiduals(const PassDisplay&) {}

void FitDisplay::ShowProgress(const FitProgress& progress) {
    Graph& g = session_.windows.graph();
    const ProgressStatus st = ProgressStatusOf(progress.state);
    char line[160];
    std::snprintf(line, sizeof line, "iteration %d  SSR %s  damping %s", st.iteration,
                  FormatSci11(st.ssr).c_str(), FormatSci11(st.damping).c_str());
    g.SetColor(Black);
    g.SetFillStyle(1, Black);
    g.SetColor(White);
    g.OutTextXY(10, 10, line);
}

void FitDisplay::ShowResult() {
    PlotWindow& plot = session_.windows.plotWindow();
    const FitSettings& s = session_.settings;
    DrawLoadedTraces(plot, session_.traces, s.startRadius, s.endRadius - s.startRadius);
    GraphViewSetup setup;
    setup.mode = ViewMode::J;
    RadiusPicks picks;
    session_.graphView.RunGraphView(setup, picks);
    plot.HidePlotWindow();
}

}  // namespace vesk
