#pragma once
// A console on a scripted host and a graph window of the design size (1024 x 768) on a
// fake window host, with the plot window, a print document on an image and the view:
// everything a screen-graph test drives. Helpers read the picture.
#include <gtest/gtest.h>

#include <QImage>
#include <atomic>
#include <cstdint>
#include <functional>

#include "../console/FakeConsoleHost.h"
#include "../graph/FakeGraphHost.h"
#include "../graph/ImageDocument.h"
#include "graph/BgiMapping.h"
#include "graph/Graph.h"
#include "graph/Hardcopy.h"
#include "screengraphs/GraphView.h"
#include "screengraphs/PlotWindow.h"

namespace vesk::test {

class ScreenGraphFixture : public ::testing::Test {
  protected:
    explicit ScreenGraphFixture(QSize size = QSize(1024, 768)) {
        graphHost.workArea = QRect(QPoint(0, 0), size);
        consoleHost.Attach(console);
        console.Show();
    }

    const QImage& Picture() const { return graph.BackingImage(); }
    QRgb At(int x, int y) const { return Picture().pixel(x, y) | 0xFF000000u; }
    bool Lit(int x, int y) const { return (Picture().pixel(x, y) & 0xFFFFFF) != 0; }
    bool Is(int x, int y, int colour) const { return At(x, y) == (MapBgiColor(colour) | 0xFF000000u); }
    // Pixels of a rectangle (cut to the picture) that are not black / of one colour.
    int CountLit(const QRect& area) const {
        const QRect r = area.intersected(Picture().rect());
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) n += Lit(x, y);
        return n;
    }
    int CountColour(const QRect& area, int colour) const {
        const QRect r = area.intersected(Picture().rect());
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) n += Is(x, y, colour);
        return n;
    }
    const PlotLayout& Layout() const { return window.layout(); }

    // ---- the script of the console ----
    void Type(std::string_view text) { consoleHost.Type(text); }
    void Key(std::uint8_t scanCode, std::uint8_t shift = 0) { consoleHost.Key(scanCode, shift); }
    // The left button pressed at (x, y) and released there.
    void ClickAt(int x, int y) {
        consoleHost.Queue([=](Console& c) { c.OnMouse(x, y, ShiftBit::Left); });
        consoleHost.Queue([=](Console& c) { c.OnMouse(x, y, 0); });
    }
    // Runs `check` at the moment the program waits for its next event.
    void AtNextWait(std::function<void()> check) {
        consoleHost.Queue([check = std::move(check)](Console&) { check(); });
    }
    // The picture as it is when the program next waits.
    void SnapshotAtNextWait(QImage& into) {
        AtNextWait([this, &into] { into = Picture().copy(); });
    }

    FakeConsoleHost consoleHost;
    Console console{consoleHost, "vesk"};
    FakeGraphHost graphHost;
    std::atomic<std::uint8_t> tick{0};
    Graph graph{graphHost, tick, "vesk"};
    PlotWindow window{graph, console};
    ImageDocument document{1700, 2000, 2};
    Hardcopy hardcopy{graph, document};
    GraphViewRecords records;
    GraphView view{window, hardcopy, records};
};

}  // namespace vesk::test
