#pragma once
// The graphics window of a fit run: opened for the fit, the live display while the
// engine iterates, and the result in the interactive view.
namespace vesk {

struct Session;
struct PassDisplay;
struct FitProgress;

class FitDisplay {
public:
    explicit FitDisplay(Session& session) : session_(session) {}
    void OpenFitWindow();
    void ShowResiduals(const PassDisplay& pass);
    void ShowProgress(const FitProgress& progress);
    // The fitted curves over the data in the view; the window is closed afterwards.
    void ShowResult();

private:
    Session& session_;
};

}  // namespace vesk
