// The console window as a user sees it: 80 x 25 cells of a fixed-pitch font, a prompt
// in light magenta on black.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QImage>

#include "console/Console.h"
#include "platform/QtConsoleHost.h"

namespace vesk {
namespace {

QApplication& App() {
    static int argc = 1;
    static char name[] = "test_platform";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

TEST(ConsoleWindow, ShowsAPromptInLightMagentaOnBlackInAnEightyByTwentyFiveGrid) {
    App();
    QtConsoleHost host;
    Console console(host, "vesk");
    host.Start(console);
    ConsoleWidget* w = host.widget();
    ASSERT_NE(w, nullptr);
    const CellGeometry& g = w->geometry();
    EXPECT_EQ(w->width(), g.cellWidth * 80 - 1);
    EXPECT_EQ(w->height(), g.cellHeight * 25);
    EXPECT_EQ(w->windowTitle(), "vesk");
    EXPECT_TRUE(QFontDatabase::isFixedPitch(w->font().family()) ||
                QFontInfo(w->font()).fixedPitch());

    console.TextColor(LightMagenta);
    console.Write("(O)ld or (N)ew");
    const QImage image = w->Render();
    int magenta = 0, other = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (p == qRgb(255, 0, 255)) {
                ++magenta;
                // Everything drawn lies in the first row, within the 14 written cells.
                EXPECT_LT(y, g.cellHeight);
                EXPECT_LT(x, 14 * g.cellWidth);
            } else if (p != qRgb(0, 0, 0)) {
                ++other;  // antialiased glyph edges
            }
        }
    }
    EXPECT_GT(magenta, 20);
    // The text is drawn cell by cell: the 'N' in column 10 starts inside its own cell.
    bool inCellTen = false;
    for (int y = 0; y < g.cellHeight; ++y)
        for (int x = 10 * g.cellWidth; x < 11 * g.cellWidth; ++x)
            if (image.pixel(x, y) == qRgb(255, 0, 255)) inCellTen = true;
    EXPECT_TRUE(inCellTen);
}

}  // namespace
}  // namespace vesk
