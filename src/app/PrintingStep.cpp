#include "app/PrintingStep.h"

#include <QDir>
#include <string>

#include "app/ReportPrinter.h"
#include "app/ReportPrinterSequence.h"
#include "app/ResultsStep.h"
#include "app/Session.h"
#include "console/ConsoleDialogue.h"

namespace vesk {

namespace {

// The note on a print document written to a file names the file; a file in the working
// directory is named relative to it, so that what the console says does not depend on
// where the program was started (a replay's transcript stays the same in every folder).
std::string RelativeToWorkingDirectory(std::string note) {
    const std::string directory = QDir::currentPath().toStdString() + "/";
    const std::size_t at = note.find(directory);
    if (at != std::string::npos) note.erase(at, directory.size());
    return note;
}

}  // namespace

char PrintResults(Session& session) {
    Console& con = session.console;
    ConsoleDialogue ask(con);
    session.settings.printingInProgress = true;
    const ReportPrintout p = PrintReportOnPrinter(ask, session.windows.printDocument(),
                                                  GatherReportInput(session, true),
                                                  session.graphRecords.hardcopyPending);
    session.settings.printingInProgress = false;
    if (!p.message.empty()) con.WriteLn(p.message);
    else if (!p.note.empty()) con.WriteLn(RelativeToWorkingDirectory(p.note));
    con.WriteLn("data send off");
    std::uint8_t key = UpCase(con.ReadKey());
    if (key == 0) {
        con.ReadKey();
        return ' ';
    }
    return key == 'U' || key == 'Z' ? static_cast<char>(key) : ' ';
}

void PrintPendingHardcopy(Session& session) {
    if (!session.graphRecords.hardcopyPending) return;
    ReportPrinterOutput out(session.windows.printDocument());
    const std::string note = out.Open();
    if (!note.empty()) session.console.WriteLn(RelativeToWorkingDirectory(note));
    out.WriteLn();
    out.Close();
    session.graphRecords.hardcopyPending = false;
}

void FinishProgram(Session& session) {
    session.windows.plotWindow().HidePlotWindow();
    session.windows.FinishPrinting();
}

}  // namespace vesk
