#pragma once
// A GraphHost without a window: it records what Graph asks of the window system.
#include <string>
#include <vector>

#include "graph/GraphHost.h"

namespace vesk::test {

class FakeGraphHost : public GraphHost {
  public:
    QRect workArea{0, 0, 320, 240};
    QSize dpi{96, 96};

    std::string caption;
    QRect createdArea;
    const QImage* picture = nullptr;
    bool exists = false, shown = false;
    int created = 0, destroyed = 0, repaints = 0, pumps = 0;
    std::vector<QRect> invalidated;

    QRect WorkArea() override { return workArea; }
    void CreateGraphWindow(const std::string& c, const QRect& area, const QImage& image) override {
        caption = c;
        createdArea = area;
        picture = &image;
        exists = true;
        ++created;
    }
    void DestroyGraphWindow() override {
        exists = shown = false;
        picture = nullptr;
        ++destroyed;
    }
    void ShowGraphWindow() override { shown = true; }
    void HideGraphWindow() override { shown = false; }
    void Invalidate(const QRect& rect) override { invalidated.push_back(rect); }
    void RepaintNow() override { ++repaints; }
    void ProcessPendingEvents() override { ++pumps; }
    QSize DotsPerInch() override { return dpi; }

    // Whether every pixel that differs between two pictures lies in a marked rectangle.
    bool Covers(const QImage& before, const QImage& after) const {
        for (int y = 0; y < after.height(); ++y) {
            for (int x = 0; x < after.width(); ++x) {
                if (before.pixel(x, y) == after.pixel(x, y)) continue;
                bool inside = false;
                for (const QRect& r : invalidated) inside = inside || r.contains(x, y);
                if (!inside) return false;
            }
        }
        return true;
    }
};

}  // namespace vesk::test
