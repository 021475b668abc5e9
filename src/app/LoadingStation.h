#pragma once
// The loading station of a run: file selection, the series loop with the per-trace
// preprocessing, the reference scan, and the end-of-loading steps.
namespace vesk {

struct Session;

enum class LoadOutcome { Loaded, Restart, NoSelection };

void PrepareStoreForLoading(Session& session);
LoadOutcome SelectAndLoadSeries(Session& session);
// The file just loaded was the 3000 rpm reference scan.
void TakeReferenceScan(Session& session);
void FinishLoading(Session& session);
// What follows the branch question ('Y', '#' or 'N').
void AfterLoading(Session& session, char branch);

}  // namespace vesk
