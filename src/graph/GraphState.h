#pragma once
// The drawing state of the graphics window: what the BGI-like interface records, the
// pen, brush and font with which the picture is drawn, and the picture itself.
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRgb>
#include <array>
#include <cstdint>
#include <string>

#include "graph/BgiMapping.h"

namespace vesk {

// Alignment flags of the text output (the classic text-alignment bit values).
namespace TextAlign {
inline constexpr std::uint16_t UpdateCp = 1;
inline constexpr std::uint16_t Left = 0, Right = 2, Center = 6;
inline constexpr std::uint16_t Top = 0, Bottom = 8, Baseline = 24;
inline constexpr std::uint16_t HorizontalMask = 6, VerticalMask = 24;
}  // namespace TextAlign

// The viewport as GetViewSettings reports it: the given corners, right and bottom
// inclusive.
struct ViewPortType {
    std::int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool clip = false;
};

// The 8 rows of a user fill pattern, top row first; bit 0 is the leftmost pixel.
using FillPatternType = std::array<std::uint8_t, 8>;

struct GraphState {
    // ---- recorded by the interface ----
    std::int16_t textFont = 0;
    std::int16_t textDirection = 0;  // 0 horizontal, 1 when the text angle is not 0
    std::int16_t horizJustify = 0;   // 0 left, 1 centre, 2 right
    std::int16_t vertJustify = 0;    // 0 bottom, 1 centre (baseline), 2 top
    std::uint8_t charSize = 0;
    std::int16_t fillPattern = 0;
    FillPatternType userFillPattern{};
    std::int16_t lineStyle = 0;
    std::uint16_t linePattern = 0;  // recorded, never drawn
    QImage patternImage;            // 8 x 8, the user fill pattern in its colour
    int viewLeft = 0, viewTop = 0;
    int viewRightPlus1 = 0, viewBottomPlus1 = 0;
    bool viewClip = false;
    std::uint8_t colorCount = 0, paletteSize = 0;
    std::array<std::uint8_t, 16> palette{};
    std::string fontFace = "Courier New";
    std::uint8_t fontStyle = 0;  // bit 0 bold, 1 italic, 2 underline, 3 strike-out
    int fontWidth = 0;           // requested average character width, 0 = natural
    int fontHeight = 0;          // requested cell height in pixels
    int textAngle = 0;           // degrees, counter-clockwise
    std::uint16_t textAlign = TextAlign::UpdateCp;

    // ---- the surface: pen, brush, font, current position, background ----
    QRgb penColor = 0xFFFFFFFF;  // also the text colour
    LineKind penStyle = LineKind::Solid;
    int penWidth = 1;
    RasterOp writeMode = RasterOp::Copy;
    FillKind brushKind = FillKind::Solid;
    QRgb brushColor = 0xFFFFFFFF;
    QImage brushImage;  // the pattern image the brush took (FillKind::User)
    QFont font;
    QPoint currentPosition{0, 0};
    QRgb backgroundColor = 0xFF000000;  // the window's background colour

    QImage BackingImage;  // the picture, Format_RGB32, client size
};

}  // namespace vesk
