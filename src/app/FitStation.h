#pragma once
// The stations after loading: the fit set-up, the fit run, the results, the graphs and
// the option menu that repeats any of them, until the user restarts or finishes.
namespace vesk {

struct Session;

enum class FitStationEnd {
    Finish,   // E confirmed: the program ends
    Restart,  // N confirmed: back to the program start
    Branch,   // U: back to the branch question after loading
};

// Entered from the branch question with N (or after a distribution path).
FitStationEnd RunFitStation(Session& session);

}  // namespace vesk
