#pragma once
// The start-up questions that fix the kind of data and the loading choices.
namespace vesk {

struct Session;

// Program start: report output on the console, high intensity, clear screen, psv and rho.
void ProgramStart(Session& session);
// Restart point: the run flags and values of a new run.
void ResetRun(Session& session);
// Question 1 (data kind) and, for new absorbance and interference files, question 2
// (reference scan). Returns true when a reference scan is to be loaded first.
bool AskDataKind(Session& session);
// Questions 3 to 5 (loading mode, outliers, interpolation) as far as they apply.
void AskLoadingChoices(Session& session);
// The branch after loading; returns 'Y', '#' or 'N'.
char AskBranch(Session& session);

}  // namespace vesk
