#pragma once
// A Graph on a fake host with the window open (320 x 240 pixels), and helpers that
// read the picture.
#include <gtest/gtest.h>

#include <QImage>
#include <atomic>
#include <cstdint>

#include "FakeGraphHost.h"
#include "graph/BgiMapping.h"
#include "graph/Graph.h"

namespace vesk::test {

class GraphFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        int driver = graph.InstallUserDriver("vesa16"), mode = 1;
        graph.InitGraph(driver, mode, "");
    }

    QRgb At(int x, int y) const { return graph.BackingImage().pixel(x, y) | 0xFF000000u; }
    bool Lit(int x, int y) const { return (graph.BackingImage().pixel(x, y) & 0xFFFFFF) != 0; }
    // Bounding box of every pixel that is not black (empty when none).
    QRect Ink() const {
        const QImage& im = graph.BackingImage();
        QRect box;
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x)
                if (im.pixel(x, y) & 0xFFFFFF) box |= QRect(x, y, 1, 1);
        return box;
    }
    int CountLit() const {
        const QImage& im = graph.BackingImage();
        int n = 0;
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x) n += (im.pixel(x, y) & 0xFFFFFF) != 0;
        return n;
    }

    FakeGraphHost host;
    std::atomic<std::uint8_t> tick{0};
    Graph graph{host, tick, "vesk"};
};

}  // namespace vesk::test
