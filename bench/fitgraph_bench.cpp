// Redrawing the fit graph of 500 traces of 2205 points of model N (one component), as the
// option menu's graph choices do after a fit: the window reopened, the data points, the
// fitted curves and the residual band drawn through the Qt window on the offscreen
// platform.
//
// BM_FitGraphRedraw/evaluate:0 the graph at the parameters of the fit's last pass, which
//                            draws the curves that pass computed;
//                   evaluate:1 the same graph after the parameters moved (the amplitude by
//                            1e-12 of itself): every curve is evaluated again, the traces
//                            side by side on all hardware threads, each at the points its
//                            polyline needs (every 16th column, refined where the curve
//                            bends, the ends of its runs).
// The run (its signals and the pass) is made once, before the cases.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <atomic>
#include <cstdint>
#include <memory>

#include "../tests/console/FakeConsoleHost.h"
#include "../tests/screengraphs/FitGraphRun.h"
#include "graph/Graph.h"
#include "graph/QtGraphHost.h"
#include "screengraphs/DisplayFlags.h"
#include "screengraphs/FitGraph.h"
#include "screengraphs/PlotWindow.h"

namespace {

using namespace vesk;

test::FitGraphRun& Run() {
    static std::unique_ptr<test::FitGraphRun> run = [] {
        test::FitGraphRunShape shape;
        shape.traces = 500;
        shape.points = 2205;
        shape.radialStep = (7.19 - shape.firstRadius) / (shape.points - 1);
        auto r = std::make_unique<test::FitGraphRun>(shape);
        r->Evaluate();
        return r;
    }();
    return *run;
}

void BM_FitGraphRedraw(benchmark::State& state) {
    test::FitGraphRun& run = Run();
    const bool moved = state.range(0) != 0;
    ParameterVector parameters = run.parameters;
    if (moved) parameters.values[kAmplitudeSlot] *= 1 + 1e-12;
    test::FakeConsoleHost consoleHost;
    Console console(consoleHost, "vesk");
    consoleHost.Attach(console);
    console.Show();
    QtGraphHost host(QtGraphHostOptions{QSize(1024, 768), nullptr, nullptr});
    std::atomic<std::uint8_t> tick{0};
    Graph graph(host, tick, "vesk");
    PlotWindow window(graph, console);
    window.OpenPlotWindow();
    FitGraphData data = run.Data();
    FitGraphData shown(data.store, parameters, data.context);
    shown.fit = data.fit;
    shown.timeIndependentNoise = data.timeIndependentNoise;
    shown.noise = data.noise;
    shown.rangeStart = data.rangeStart;
    shown.rangeEnd = data.rangeEnd;
    const DisplayFlags flags;
    for (auto _ : state) {
        DrawFitGraph(window, shown, flags, [] {});
        host.RepaintNow();
        QCoreApplication::processEvents();
    }
    state.SetLabel(moved ? "curves evaluated again" : "curves of the last pass");
}
BENCHMARK(BM_FitGraphRedraw)
    ->ArgName("evaluate")
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
