#include <gtest/gtest.h>
#include "FitGraphRun.h"
#include "ScreenGraphFixture.h"
#include "screengraphs/FitGraph.h"
#include "screengraphs/AxisPainter.h"
namespace vesk::test {
class Scratch : public ScreenGraphFixture {};
TEST_F(Scratch, Dump) {
    for (char m : {'N', 'C'}) {
        FitGraphRunShape shape; shape.kind = *ModelKindFromLetter(m);
        FitGraphRun run(shape);
        run.AddNoise([](int j) { return 0.02 * std::sin(j * 0.3); }, [](int t) { return 0.01 * t; });
        run.AddToSignals([](int t, int j) { return ((t + j) % 2 ? 0.004 : -0.004); });
        run.Evaluate({true, true});
        DisplayFlags flags;
        FitGraphPicture pic = DrawFitGraph(window, run.Data(), flags, [] {});
        graph.SetColor(15); DrawFrame(window); DrawXTicks(window); DrawYTicks(window); DrawXLabels(window); DrawYLabels(window);
        Picture().save(QString("/tmp/sg/fit_%1.png").arg(m));
        printf("%c split %d u %g k %g\n", m, pic.splitColumn, pic.residualUnit, pic.ordinateScale);
        flags.Reset(); ApplyDisplayOption('T', m=='N', flags);
        DrawFitGraph(window, run.Data(), flags, [] {});
        Picture().save(QString("/tmp/sg/fitT_%1.png").arg(m));
        flags.Reset(); ApplyDisplayOption('G', m=='N', flags);
        DrawFitGraph(window, run.Data(), flags, [] {});
        Picture().save(QString("/tmp/sg/fitG_%1.png").arg(m));
    }
}
}
#include "fitting/AllTracesProblem.h"
#include "fitting/RunFit.h"
#include "fitting/FitProgress.h"
#include "screengraphs/FitProgressDisplay.h"
namespace vesk::test {
TEST_F(Scratch, Progress) {
    FitGraphRun run;
    run.AddToSignals([](int t, int j) { return ((t + j) % 2 ? 0.004 : -0.004); });
    OneBased<double> start(static_cast<std::size_t>(run.parameters.count));
    for (int i = 1; i <= run.parameters.count; ++i) start[i] = run.parameters.values[i];
    start[1] *= 1.05; start[2] *= 0.97;
    OneBased<int> est; for (int i : {1, 2, 3, 4, 7}) est.push_back(i);
    FitState state; state.Load(start, est);
    FitProgressDisplay display(window, run.store, {'N', 1, run.store.omega2First, 5.905, 7.179});
    display.Begin();
    AllTracesProblem problem(run.context, run.parameters, {run.store, run.timeIndependentNoise, run.results},
                             {NoiseChoice{}, 1, [&](const PassDisplay& p) { display.ShowPass(p); }});
    FitOptions options; options.maxIterations = 3;
    int calls = 0;
    FitCallbacks cb = MakeFitCallbacks(run.results, [&](const FitProgress& p) { ++calls; display.ShowIteration(p); }, {});
    RunFit(FitMode::New, options, problem, state, cb);
    Picture().save("/tmp/sg/progress.png");
    printf("calls %d\n", calls);
    for (auto& t : display.texts()) printf("%d %d '%s'\n", t.x, t.y, t.text.c_str());
}
}
