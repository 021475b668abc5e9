#include "app/LoadingStation.h"

#include "app/Session.h"
#include "console/ConsoleDialogue.h"

namespace vesk {

void PrepareStoreForLoading(Session&) {}

LoadOutcome SelectAndLoadSeries(Session& session) {
    ConsoleDialogue ask(session.console);
    const std::string path = ask.AskLine("scan file : ", LightMagenta);
    return path.empty() ? LoadOutcome::NoSelection : LoadOutcome::Loaded;
}

void TakeReferenceScan(Session&) {}
void FinishLoading(Session&) {}

void AfterLoading(Session& session, char branch) {
    session.console.TextColor(LightCyan);
    if (branch == 'N') session.console.WriteLn("The fit set-up is not built yet.");
    else session.console.WriteLn("The distribution run is not built yet.");
}

}  // namespace vesk
