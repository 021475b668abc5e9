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

enum class FitStationEntry {
    Setup,  // the fit set-up (after the branch question or a distribution)
    Menu,   // the option menu (after the distribution plot asked for by a distribution run)
};

// Entered from the branch question with N, or after a distribution path.
FitStationEnd RunFitStation(Session& session, FitStationEntry entry = FitStationEntry::Setup);

}  // namespace vesk
