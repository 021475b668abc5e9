#include "app/RunSession.h"

#include "app/LoadingStation.h"
#include "app/Session.h"
#include "app/StartupQuestions.h"
#include "console/Console.h"

namespace vesk {

namespace {

// Step 8: the store is emptied for the series to come and the user is told the order.
void PrepareLoading(Session& session) {
    Console& con = session.console;
    con.WriteLn("load data files in ascent sequence  !");
    con.Delay(500);
    con.ClrScr();
    PrepareStoreForLoading(session);
    if (session.settings.continuationSeries) con.Write("wait");
}

}  // namespace

void RunSession(Session& session) {
    FitSettings& s = session.settings;
    ProgramStart(session);
    for (;;) {  // restart point
        ResetRun(session);
        bool referenceFirst = AskDataKind(session);
        bool restart = false;
        for (;;) {  // one series: the reference scan, or the run itself
            if (!referenceFirst) AskLoadingChoices(session);
            referenceFirst = false;
            PrepareLoading(session);
            const LoadOutcome outcome = SelectAndLoadSeries(session);
            if (outcome == LoadOutcome::NoSelection) {
                session.console.ClrScr();
                restart = true;
                break;
            }
            if (outcome == LoadOutcome::Restart) {
                session.console.GotoXY(1, 1);
                session.console.DelLine();
                restart = true;
                break;
            }
            if (s.referenceScanPending && (s.scanKind == 'N' || s.scanKind == 'I')) {
                TakeReferenceScan(session);
                s.referenceScanPending = false;
                s.continuationSeries = true;
                s.cutRadius = 0;
                s.meniscus = 0;
                continue;  // questions 3 to 5, then the run files
            }
            break;
        }
        if (restart) continue;
        FinishLoading(session);
        const char branch = AskBranch(session);
        AfterLoading(session, branch);
        return;
    }
}

}  // namespace vesk
