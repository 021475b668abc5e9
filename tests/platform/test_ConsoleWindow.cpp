// The console window as a user sees it: 80 x 25 cells of a fixed-pitch font, a prompt
// in light magenta on black.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QImage>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <functional>
#include <string>

#include "console/Console.h"
#include "platform/ConsoleFont.h"
#include "platform/ConsolePainter.h"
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
    EXPECT_TRUE(QFontDatabase::isFixedPitch(w->font().family()) || QFontInfo(w->font()).fixedPitch());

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

// Resized, the console keeps 80 x 25 cells and scales its font to the window; the
// console's cell size (used to turn pointer pixels into rows) follows.
TEST(ConsoleWindow, ResizedWindowScalesTheFontAndKeepsEightyByTwentyFive) {
    App();
    QtConsoleHost host;
    Console console(host, "vesk");
    host.Start(console);
    ConsoleWidget* w = host.widget();
    const int startWidth = w->geometry().cellWidth;
    for (const QSize size : {QSize(1700, 1100), QSize(700, 420), QSize(1000, 900)}) {
        w->resize(size);
        QCoreApplication::processEvents();
        const CellGeometry& g = w->geometry();
        EXPECT_EQ(console.CellWidth(), g.cellWidth) << size.width();
        EXPECT_EQ(console.CellHeight(), g.cellHeight) << size.width();
        EXPECT_LE(g.cellWidth * 80 - 1, size.width()) << size.width();
        EXPECT_LE(g.cellHeight * 25, size.height()) << size.width();
        // The grid fills the window along at least one side, within a few cells.
        EXPECT_TRUE(size.width() - (g.cellWidth * 80 - 1) < 4 * 80 ||
                    size.height() - g.cellHeight * 25 < 4 * 25)
            << size.width();
    }
    w->resize(1700, 1100);
    QCoreApplication::processEvents();
    EXPECT_GT(w->geometry().cellWidth, startWidth);
    EXPECT_EQ(console.Columns(), 80);
    EXPECT_EQ(console.Rows(), 25);
}

// A pause keeps the program's events running: a timer due during the pause fires
// within it (a blocked thread would let it fire only afterwards), and the pause lasts
// its time.
TEST(ConsoleWindow, APauseKeepsTheEventsRunning) {
    App();
    QtConsoleHost host;
    Console console(host, "vesk");
    host.Start(console);
    bool fired = false;
    QTimer::singleShot(20, [&fired] { fired = true; });
    QElapsedTimer elapsed;
    elapsed.start();
    console.Delay(200);
    EXPECT_TRUE(fired);
    EXPECT_GE(elapsed.elapsed(), 190);  // timer granularity
}

// A window repainted in part (as after a write: only the cells written) shows the same
// pixels as the whole grid painted afresh: every cell that meets the repainted rectangle
// is painted, including glyphs that start in the cell beside it.
TEST(ConsoleWindow, ARepaintOfPartOfTheGridGivesThePixelsOfAWholePaint) {
    App();
    const ConsoleFontChoice font = ChooseConsoleFont(QRect(0, 0, 1280, 1024));
    const CellGeometry& g = font.geometry;
    const ConsolePainter painter(font.font, g);
    const auto fill = [](ScreenRing& screen, std::uint8_t attr) {
        for (int row = 0; row < screen.rows(); ++row)
            for (int column = 0; column < screen.columns(); ++column)
                screen.at(column, row) = Cell{static_cast<std::uint8_t>(33 + (row * 7 + column) % 94), attr};
    };
    const auto paint = [&](QImage& image, const ScreenRing& screen, const QRect& clip) {
        QPainter p(&image);
        p.setClipRect(clip);
        painter.PaintCells(p, screen, clip);
    };
    struct Case {
        const char* what;
        int column, row, count;
        std::uint8_t attr;  // of the cells written
        char ch;
    };
    const Case cases[] = {
        {"inside a run of one attribute", 30, 5, 3, 0x07, 'W'},
        {"a new attribute splits a run", 40, 6, 4, 0x1E, 'M'},
        {"the first column", 0, 0, 1, 0x0D, '@'},
        {"the last column", 79, 24, 1, 0x70, '#'},
        {"blanks over text", 10, 12, 20, 0x07, ' '},
        {"one cell of a row", 55, 18, 1, 0x0F, 'g'},
    };
    for (const Case& c : cases) {
        ScreenRing screen;
        screen.Allocate(80, 25, 0x07);
        fill(screen, 0x07);
        QImage shown(ConsoleGridSize(g), QImage::Format_RGB32);
        shown.fill(Qt::black);
        paint(shown, screen, shown.rect());
        for (int i = 0; i < c.count; ++i)
            screen.at(c.column + i, c.row) = Cell{static_cast<std::uint8_t>(c.ch), c.attr};
        paint(shown, screen,
              QRect(c.column * g.cellWidth, c.row * g.cellHeight, c.count * g.cellWidth, g.cellHeight));
        QImage whole(ConsoleGridSize(g), QImage::Format_RGB32);
        whole.fill(Qt::black);
        paint(whole, screen, whole.rect());
        EXPECT_TRUE(shown == whole) << c.what;
    }
}

// The window after writes that scroll the screen (its pixels move up a row and only the
// cells that changed are painted) shows what a whole paint of the screen shows.
TEST(ConsoleWindow, AfterWritesThatScrollTheWindowShowsThePixelsOfAWholePaint) {
    App();
    QtConsoleHost host;
    Console console(host, "vesk");
    host.Start(console);
    ConsoleWidget* w = host.widget();
    w->SetCaretVisible(false);  // the whole paint has no caret
    const auto shown = [w] {
        return w->screen()->grabWindow(w->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    struct Case {
        const char* what;
        std::function<void()> write;
    };
    const Case cases[] = {
        {"forty lines in turning colours (every sixth scroll repaints at once)",
         [&] {
             for (int i = 0; i < 40; ++i) {
                 console.TextColor(1 + i % 15);
                 console.WriteLn("line " + std::to_string(i) + std::string(static_cast<std::size_t>(i), '*'));
             }
         }},
        {"a row begun, then lines that scroll it up",
         [&] {
             console.Write("begun ");
             console.WriteLn("ended");
             console.WriteLn("next");
         }},
        {"eighty characters wrap and scroll",
         [&] { console.Write(std::string(80, 'W') + std::string(80, 'i') + "tail"); }},
        {"a cleared screen, a deleted row and more lines",
         [&] {
             console.ClrScr();
             for (int i = 0; i < 27; ++i) console.WriteLn("after clearing " + std::to_string(i));
             console.GotoXY(1, 10);
             console.DelLine();
             console.WriteLn("written over");
         }},
    };
    for (const Case& c : cases) {
        c.write();
        QCoreApplication::processEvents();
        EXPECT_TRUE(shown() == w->Render()) << c.what;
    }
}

}  // namespace
}  // namespace vesk
