#include "app/GraphsStep.h"

#include "app/FitGraphs.h"
#include "app/Session.h"

namespace vesk {

void RunGraphsStep(Session& session) {
    ShowFitGraph(session);
    session.console.ClrScr();
}

}  // namespace vesk
