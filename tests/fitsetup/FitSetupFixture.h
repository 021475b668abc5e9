#pragma once
// A shown console on a scripted host with the records of a fit set-up: a small trace
// store built in the test, the run settings, the reference data and the parameters.
#include <cmath>
#include <functional>
#include <string>

#include "../console/FakeConsoleHost.h"
#include "app/FitSetupContext.h"
#include "scandata/WorkingTraces.h"

namespace vesk::test {

struct FitSetupFixture : ConsoleFixture {
    FitSetupFixture() {
        settings.psv.fill(0.73);
        settings.rho = 1.0;
        settings.viscosity = 1.0;
        settings.UpdatePsvRho();
        context.hooks.traceSetChanged = [this] { ++changes; };
        context.hooks.clearFitCounters = [this] { ++counterClears; };
    }

    // `traces` traces of `points` points at radii 6.0, 6.01, ...; the signal of point p of
    // trace t is signal(t, p). Loaded as the end of loading leaves them.
    void BuildStore(int traces, int points, const std::function<double(int, int)>& signal) {
        store.ResetForLoading();
        store.traceCount = static_cast<std::uint16_t>(traces);
        store.traces.resize(static_cast<std::size_t>(traces));
        store.order.resize(static_cast<std::size_t>(traces));
        for (int t = 1; t <= traces; ++t) {
            Trace& trace = store.traces[static_cast<std::size_t>(t)];
            for (int p = 1; p <= points; ++p) {
                trace.radius.push_back(6.0 + 0.01 * (p - 1));
                trace.signal.push_back(signal(t, p));
            }
            trace.pointCount = trace.loadedPointCount = static_cast<std::uint16_t>(points);
            trace.runTime = 600.0 * t;
            trace.omega2Rel = 1;
            store.order[static_cast<std::size_t>(t)] = static_cast<std::uint16_t>(t);
        }
        store.firstTrace = 1;
        store.lastTrace = static_cast<std::uint16_t>(traces);
        store.omega2First = std::pow(50000 * 2 * 3.14159265358979 / 60, 2);
        store.temperature = 20;
        store.rangeStart = 6.0;
        store.rangeEnd = 6.0 + 0.01 * (points - 1);
        settings.nearBottomRadius = settings.initialNearBottomRadius = store.rangeEnd;
        settings.initialStartRadius = store.rangeStart;
        RefreshWorkingTraces(store);
    }
    void BuildStore(int traces, int points) {
        BuildStore(traces, points, [](int, int p) { return 0.01 * p; });
    }

    // The row (1-based) whose text begins with `prefix`; 0 when none does.
    int FindRow(const std::string& prefix) const {
        for (int y = 1; y <= 25; ++y)
            if (Row(y).rfind(prefix, 0) == 0) return y;
        return 0;
    }
    // Rows that begin with `prefix`.
    int CountRows(const std::string& prefix) const {
        int n = 0;
        for (int y = 1; y <= 25; ++y) n += Row(y).rfind(prefix, 0) == 0;
        return n;
    }
    // The text from column x (1-based) of row y, without trailing blanks.
    std::string From(int x, int y) const {
        const std::string row = Row(y);
        return static_cast<std::size_t>(x - 1) < row.size() ? row.substr(static_cast<std::size_t>(x - 1))
                                                            : "";
    }

    FitSettings settings;
    TraceStore store;
    ReferenceData reference;
    ParameterVector parameters;
    OneBasedArray<double, kMaxParameters> startValues;
    FitSetupContext context{console, settings, store, reference, parameters, startValues, {}};
    int changes = 0;
    int counterClears = 0;
};

}  // namespace vesk::test
