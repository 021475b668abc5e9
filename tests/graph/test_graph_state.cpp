// Window life cycle, result codes, error messages and the state-setting operations.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GraphFixture.h"
#include "graph/EGraphError.h"
#include "graph/GraphErrorMsg.h"

namespace vesk::test {
namespace {

TEST(GraphErrorMsgTest, EveryCodeHasItsMessage) {
    const std::vector<std::pair<int, std::string>> table = {
        {0, "No error"},
        {-1, "BGI graphics not installed"},
        {-2, "Graphics hardware not detected"},
        {-3, "Device driver file not found"},
        {-4, "Invalid device driver file"},
        {-5, "Not enough memory to load driver"},
        {-6, "Out of memory in scan fill"},
        {-7, "Out of memory in flood fill"},
        {-8, "Font file not found"},
        {-9, "Not enough memory to load font"},
        {-10, "Invalid graphics mode for selected driver"},
        {-11, "Graphics error  (generic error)"},
        {-12, "Graphics I/O error"},
        {-13, "Invalid font file"},
        {-14, "Invalid font number"},
        {-15, "Unknown error code"},
        {1, "Unknown error code"},
        {255, "Unknown error code"},
    };
    for (const auto& [code, message] : table) EXPECT_EQ(GraphErrorMsg(code), message) << code;
}

TEST(GraphLifeTest, InitGraphOpensTheWindowOverTheWorkArea) {
    FakeGraphHost host;
    host.workArea = QRect(40, 30, 300, 200);
    std::atomic<std::uint8_t> tick{0};
    Graph graph(host, tick, "vesk");
    int driver = graph.InstallUserDriver("vesa16");
    EXPECT_EQ(driver, 255);
    int mode = 1;
    graph.InitGraph(driver, mode, "ignored");
    EXPECT_EQ(driver, 9);
    EXPECT_EQ(mode, 2);
    EXPECT_EQ(graph.GraphResult(), 0);
    EXPECT_EQ(host.caption, "vesk Graphics");
    EXPECT_EQ(host.createdArea, QRect(40, 30, 300, 200));
    EXPECT_TRUE(host.shown);
    EXPECT_EQ(host.picture, &graph.BackingImage());
    EXPECT_EQ(graph.GetMaxX(), 299);
    EXPECT_EQ(graph.GetMaxY(), 199);
    EXPECT_EQ(graph.BackingImage().format(), QImage::Format_RGB32);
    const ViewPortType v = graph.GetViewSettings();
    EXPECT_EQ(v.x1, 0);
    EXPECT_EQ(v.y1, 0);
    EXPECT_EQ(v.x2, 299);
    EXPECT_EQ(v.y2, 199);
    EXPECT_TRUE(v.clip);
    EXPECT_EQ(graph.GetColor(), 15);
    EXPECT_EQ(graph.state().colorCount, 16);
    EXPECT_EQ(graph.state().palette[9], 9);
    EXPECT_EQ(graph.state().textAlign, TextAlign::UpdateCp | TextAlign::Left | TextAlign::Top);

    // A second InitGraph replaces the window.
    graph.InitGraph(driver, mode, "");
    EXPECT_EQ(host.created, 2);
    EXPECT_EQ(host.destroyed, 1);
}

TEST(GraphLifeTest, CloseGraphTwiceSetsMinusOneAndLeavesNoGraphics) {
    FakeGraphHost host;
    std::atomic<std::uint8_t> tick{0};
    Graph graph(host, tick, "vesk");
    int driver = 0, mode = 0;
    graph.InitGraph(driver, mode, "");
    graph.CloseGraph();
    EXPECT_EQ(graph.GraphResult(), 0);
    EXPECT_FALSE(host.exists);
    graph.CloseGraph();
    EXPECT_EQ(graph.GraphResult(), -1);
    try {
        graph.GetMaxX();
        FAIL() << "no exception";
    } catch (const EGraphError& e) {
        EXPECT_STREQ(e.what(), "BGI graphics not installed");
    }
}

TEST(GraphLifeTest, EveryCheckedOperationNeedsTheWindow) {
    FakeGraphHost host;
    std::atomic<std::uint8_t> tick{0};
    Graph graph(host, tick, "vesk");
    ImageBuffer buffer;
    FillPatternType rows{};
    int a = 0, b = 0;
    const std::vector<std::pair<const char*, std::function<void()>>> ops = {
        {"SetGraphMode", [&] { graph.SetGraphMode(2); }},
        {"GetGraphMode", [&] { graph.GetGraphMode(); }},
        {"RestoreCrtMode", [&] { graph.RestoreCrtMode(); }},
        {"GetMaxY", [&] { graph.GetMaxY(); }},
        {"SetViewPort", [&] { graph.SetViewPort(0, 0, 1, 1, true); }},
        {"GetViewSettings", [&] { graph.GetViewSettings(); }},
        {"SetColor", [&] { graph.SetColor(1); }},
        {"GetColor", [&] { graph.GetColor(); }},
        {"SetBkColor", [&] { graph.SetBkColor(1); }},
        {"SetFillStyle", [&] { graph.SetFillStyle(1, 1); }},
        {"SetFillPattern", [&] { graph.SetFillPattern(rows, 1); }},
        {"SetLineStyle", [&] { graph.SetLineStyle(0, 0, 1); }},
        {"SetWriteMode", [&] { graph.SetWriteMode(0); }},
        {"GetAspectRatio", [&] { graph.GetAspectRatio(a, b); }},
        {"MoveTo", [&] { graph.MoveTo(1, 1); }},
        {"LineTo", [&] { graph.LineTo(1, 1); }},
        {"Line", [&] { graph.Line(0, 0, 1, 1); }},
        {"PutPixel", [&] { graph.PutPixel(0, 0, 1); }},
        {"FillEllipse", [&] { graph.FillEllipse(5, 5, 1, 1); }},
        {"ClearDevice", [&] { graph.ClearDevice(); }},
        {"ImageSize", [&] { graph.ImageSize(0, 0, 1, 1); }},
        {"GetImage", [&] { graph.GetImage(0, 0, 1, 1, buffer); }},
        {"PutImage", [&] { graph.PutImage(0, 0, buffer, 0); }},
        {"SetTextStyle", [&] { graph.SetTextStyle(0, 0, 1); }},
        {"SetUserCharSize", [&] { graph.SetUserCharSize(1, 1, 1, 1); }},
        {"SetTextJustify", [&] { graph.SetTextJustify(0, 2); }},
        {"OutText", [&] { graph.OutText("A"); }},
        {"OutTextXY", [&] { graph.OutTextXY(0, 0, "A"); }},
        {"TextWidth", [&] { graph.TextWidth("A"); }},
        {"TextHeight", [&] { graph.TextHeight("A"); }},
    };
    for (const auto& [name, op] : ops) {
        try {
            op();
            ADD_FAILURE() << name << " raised nothing";
        } catch (const EGraphError& e) {
            EXPECT_STREQ(e.what(), "BGI graphics not installed") << name;
        }
    }
    // The unchecked ones work without a window.
    EXPECT_EQ(graph.GetMaxMode(), 2);
    EXPECT_EQ(graph.InstallUserDriver("vesa16"), 255);
    EXPECT_NO_THROW(graph.SetTextAttributes(0, 90));
    EXPECT_EQ(graph.state().textAngle, 90);
    EXPECT_EQ(host.created, 0);
}

class GraphStateTest : public GraphFixture {};

TEST_F(GraphStateTest, ModeAboveTwoChangesNothingAndKeepsMinusTen) {
    graph.SetColor(12);
    graph.Line(0, 10, 100, 10);
    const QImage before = graph.BackingImage().copy();
    graph.SetGraphMode(3);
    EXPECT_EQ(graph.GraphResult(), -10);
    EXPECT_EQ(graph.GraphResult(), -10);  // reading keeps the code
    EXPECT_EQ(graph.BackingImage(), before);
    EXPECT_EQ(graph.GetColor(), 12);
    EXPECT_EQ(graph.GraphResult(), 0);  // the next operation sets 0
}

TEST_F(GraphStateTest, SetGraphModeResetsTheDrawingState) {
    graph.SetColor(12);
    graph.SetBkColor(1);
    graph.SetWriteMode(1);
    graph.SetTextJustify(2, 0);
    graph.SetViewPort(10, 10, 20, 20, false);
    graph.Line(0, 10, 100, 10);
    graph.SetGraphMode(2);
    EXPECT_EQ(graph.GetColor(), 15);
    EXPECT_EQ(graph.state().backgroundColor, qRgb(0, 0, 0));
    EXPECT_EQ(graph.state().writeMode, RasterOp::Copy);
    EXPECT_EQ(graph.state().horizJustify, 0);
    EXPECT_EQ(graph.state().vertJustify, 2);
    EXPECT_EQ(graph.GetViewSettings().x2, 319);
    EXPECT_EQ(CountLit(), 0);  // cleared in black
}

TEST_F(GraphStateTest, RestoreCrtModeHidesAndDrawingGoesOn) {
    graph.RestoreCrtMode();
    EXPECT_FALSE(host.shown);
    EXPECT_FALSE(graph.WindowShown());
    graph.PutPixel(5, 5, 14);  // drawing on the hidden window is allowed
    EXPECT_EQ(At(5, 5), qRgb(255, 255, 0));
    graph.SetGraphMode(2);
    EXPECT_TRUE(host.shown);
}

TEST_F(GraphStateTest, RefreshTickPumpsEventsOncePerTick) {
    const int pumps = host.pumps, repaints = host.repaints;
    graph.GetMaxX();
    EXPECT_EQ(host.pumps, pumps);  // no tick, no event processing
    tick = 1;
    graph.GetMaxX();
    EXPECT_EQ(host.pumps, pumps + 1);
    EXPECT_EQ(host.repaints, repaints + 1);
    EXPECT_EQ(tick.load(), 0);
    graph.MoveTo(1, 1);
    graph.GetColor();
    EXPECT_EQ(host.pumps, pumps + 1);
}

TEST_F(GraphStateTest, UndefinedNumbersRaiseAndChangeNothing) {
    graph.SetColor(10);
    graph.Line(0, 0, 50, 0);
    FillPatternType rows{};
    const std::vector<std::tuple<const char*, std::function<void()>, std::string>> cases = {
        {"SetColor 16", [&] { graph.SetColor(16); }, "MapBgiColor: Undefined color"},
        {"SetColor -1", [&] { graph.SetColor(-1); }, "MapBgiColor: Undefined color"},
        {"SetColor 55", [&] { graph.SetColor(55); }, "MapBgiColor: Undefined color"},
        {"SetColor 64", [&] { graph.SetColor(64); }, "MapBgiColor: Undefined color"},
        {"SetBkColor 21", [&] { graph.SetBkColor(21); }, "MapBgiColor: Undefined color"},
        {"PutPixel 16", [&] { graph.PutPixel(3, 3, 16); }, "MapBgiColor: Undefined color"},
        {"SetFillStyle 13", [&] { graph.SetFillStyle(13, 1); }, "MapBgiFillStyle: Invalid pattern"},
        {"SetFillStyle -1", [&] { graph.SetFillStyle(-1, 1); }, "MapBgiFillStyle: Invalid pattern"},
        {"SetFillStyle colour", [&] { graph.SetFillStyle(1, 99); }, "MapBgiColor: Undefined color"},
        {"SetFillPattern colour", [&] { graph.SetFillPattern(rows, 16); }, "MapBgiColor: Undefined color"},
        {"SetLineStyle 5", [&] { graph.SetLineStyle(5, 0, 1); }, "MapBgiLineStyle: Invalid pattern"},
        {"SetWriteMode 5", [&] { graph.SetWriteMode(5); }, "MapBgiWriteMode: Undefined bit-block copy mode"},
        {"SetWriteMode -1", [&] { graph.SetWriteMode(-1); },
         "MapBgiWriteMode: Undefined bit-block copy mode"},
        {"SetTextJustify 3", [&] { graph.SetTextJustify(3, 0); },
         "SetTextJustify: Invalid horizontal justify value!"},
        {"SetTextJustify v3", [&] { graph.SetTextJustify(0, 3); },
         "SetTextJustify: Invalid vertical justify value!"},
        {"SetUserCharSize 0", [&] { graph.SetUserCharSize(1, 1, 3, 0); }, "SetUserCharSize: Divisor is zero"},
    };
    const QImage before = graph.BackingImage().copy();
    const GraphState s = graph.state();
    for (const auto& [name, op, message] : cases) {
        try {
            op();
            ADD_FAILURE() << name << " raised nothing";
        } catch (const EGraphError& e) {
            EXPECT_EQ(std::string(e.what()), message) << name;
        }
        EXPECT_EQ(graph.BackingImage(), before) << name;
        EXPECT_EQ(graph.state().penColor, s.penColor) << name;
        EXPECT_EQ(graph.state().backgroundColor, s.backgroundColor) << name;
        EXPECT_EQ(graph.state().brushKind, s.brushKind) << name;
        EXPECT_EQ(graph.state().fillPattern, s.fillPattern) << name;
        EXPECT_EQ(graph.state().userFillPattern, s.userFillPattern) << name;
        EXPECT_EQ(graph.state().lineStyle, s.lineStyle) << name;
        EXPECT_EQ(graph.state().writeMode, s.writeMode) << name;
        EXPECT_EQ(graph.state().textAlign, s.textAlign) << name;
        EXPECT_EQ(graph.state().fontHeight, s.fontHeight) << name;
    }
}

TEST_F(GraphStateTest, ColourNumbersMapToTheTableAndBack) {
    const QRgb table[16] = {qRgb(0, 0, 0),       qRgb(0, 0, 128),   qRgb(0, 128, 0),   qRgb(0, 128, 128),
                            qRgb(128, 0, 0),     qRgb(128, 0, 128), qRgb(128, 128, 0), qRgb(192, 192, 192),
                            qRgb(128, 128, 128), qRgb(0, 0, 255),   qRgb(0, 255, 0),   qRgb(0, 255, 255),
                            qRgb(255, 0, 0),     qRgb(255, 0, 255), qRgb(255, 255, 0), qRgb(255, 255, 255)};
    for (int c = 0; c < 16; ++c) {
        graph.PutPixel(c, 0, c);
        EXPECT_EQ(At(c, 0), table[c]) << c;
        graph.SetColor(c);
        EXPECT_EQ(graph.GetColor(), c);
    }
    for (int c = 56; c <= 63; ++c) EXPECT_EQ(MapBgiColor(c), table[c - 48]) << c;
    graph.SetColor(20);
    graph.Line(0, 5, 10, 5);
    EXPECT_EQ(At(0, 5), qRgb(128, 128, 0));  // 20 draws in brown
    EXPECT_EQ(graph.GetColor(), 6);
    graph.SetColor(63);
    graph.Line(0, 6, 10, 6);
    EXPECT_EQ(At(0, 6), qRgb(255, 255, 255));
    EXPECT_EQ(BgiColorNumber(qRgb(1, 2, 3)), 0);
}

TEST_F(GraphStateTest, EmptyFillIgnoresItsColourAndTakesTheBackground) {
    graph.SetBkColor(2);
    EXPECT_NO_THROW(graph.SetFillStyle(0, 99));
    EXPECT_EQ(graph.state().brushColor, qRgb(0, 128, 0));
    EXPECT_EQ(graph.state().fillPattern, 0);
}

TEST_F(GraphStateTest, AspectRatioIsVerticalOverHorizontalResolution) {
    host.dpi = QSize(120, 96);
    int xAsp = 0, yAsp = 0;
    graph.GetAspectRatio(xAsp, yAsp);
    EXPECT_EQ(xAsp, 9600);
    EXPECT_EQ(yAsp, 12000);
}

TEST_F(GraphStateTest, LineStyleRecordsAndNarrowsStyledLines) {
    graph.SetLineStyle(1, 0xAAAA, 3);
    EXPECT_EQ(graph.state().lineStyle, 1);
    EXPECT_EQ(graph.state().linePattern, 0xAAAA);
    EXPECT_EQ(graph.state().penWidth, 1);
    graph.SetLineStyle(0, 0, 3);
    EXPECT_EQ(graph.state().penWidth, 3);
    graph.SetLineStyle(4, 0x00FF, 3);  // the user pattern is drawn solid, one pixel wide
    EXPECT_EQ(graph.state().penStyle, LineKind::Solid);
    EXPECT_EQ(graph.state().penWidth, 1);
}

}  // namespace
}  // namespace vesk::test
