#pragma once
// The screen-graph fixture with helpers for the pictures of fit graphs.
#include <functional>

#include "FitGraphRun.h"
#include "ScreenGraphFixture.h"
#include "graph/BgiMapping.h"
#include "screengraphs/DisplayFlags.h"
#include "screengraphs/FitGraph.h"
#include "screengraphs/FitGraphBands.h"

namespace vesk::test {

class FitGraphPictureTest : public ScreenGraphFixture {
  protected:
    // The window's layout is known from the start (the graphs reopen it with their own
    // top reserve, which leaves the bands where they are).
    void SetUp() override { window.OpenPlotWindow(); }

    FitGraphPicture Draw(
        const FitGraphData& data, const DisplayFlags& flags = {}, const FitGraphPause& pause = [] {}) {
        return DrawFitGraph(window, data, flags, pause);
    }
    static DisplayFlags Option(char option, bool sector) {
        DisplayFlags f;
        ApplyDisplayOption(option, sector, f);
        return f;
    }
    // Option B showing the trace at position p alone (of `count` working positions from 1).
    static DisplaySpread Only(int p, int count) { return {p, count - p, 1}; }

    FitGraphBands Bands() const { return FitGraphBandsOf(Layout()); }
    // A pixel of the colour within one pixel of (x, y).
    bool NearColour(int x, int y, int colour) const {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int px = x + dx, py = y + dy;
                if (Picture().rect().contains(px, py) && Is(px, py, colour)) return true;
            }
        return false;
    }
    // The fraction of the points (x[i], y[i]) inside the frame (its bottom line included)
    // that have a pixel of the
    // colour within one pixel; n counts the points looked at.
    double ShareOnCurve(const std::vector<double>& x, const std::vector<double>& y, int colour,
                        int& n) const {
        int on = 0;
        n = 0;
        for (std::size_t i = 0; i < x.size(); ++i) {
            const int px = window.MapX(x[i]), py = window.MapY(y[i]);
            if (px < Layout().left || px > Layout().maxX || py <= 0 || py > Layout().height) continue;
            ++n;
            on += NearColour(px, py, colour);
        }
        return n > 0 ? double(on) / n : 0.0;
    }
    // Pixels of any of the colours in a rectangle.
    int CountColours(const QRect& area, std::initializer_list<int> colours) const {
        int n = 0;
        for (int c : colours) n += CountColour(area, c);
        return n;
    }
};

}  // namespace vesk::test
