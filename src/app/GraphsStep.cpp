#include "app/GraphsStep.h"

#include "app/Session.h"
#include "screengraphs/LoadingDisplays.h"
#include "screengraphs/PlotLayout.h"

namespace vesk {

void RunGraphsStep(Session& session) {
    PlotWindow& plot = session.windows.plotWindow();
    const FitSettings& s = session.settings;
    const TopReserve reserve = TopReserveFor(s.model, s.eliminateRI || s.eliminateTI);
    if (session.windows.graph().HasWindow()) plot.ReopenPlotWindow(reserve);
    else plot.OpenPlotWindow(reserve);
    session.graphRecords.hardcopyPending = false;
    DrawLoadedTraces(plot, session.traces, s.startRadius, s.endRadius - s.startRadius);
    GraphViewSetup setup;
    setup.mode = ViewMode::J;
    RadiusPicks picks;
    session.graphView.RunGraphView(setup, picks);
    plot.HidePlotWindow();
    session.console.ClrScr();
}

}  // namespace vesk
