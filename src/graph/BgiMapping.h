#pragma once
// The numbers of the BGI-like interface mapped onto what the drawing code uses:
// colour numbers to RGB, fill pattern numbers to brushes, line style numbers to dash
// patterns, write and bit-block mode numbers to raster operations. An undefined number
// raises EGraphError with the mapping's name and the reason.
#include <QRgb>
#include <cstdint>

#include "graph/RasterOp.h"

namespace vesk {

// RGB of colour numbers 0-15, and 20 and 56-63 (the old adapters' palette values of
// brown and of colours 8-15). Raises "MapBgiColor: Undefined color" for any other.
QRgb MapBgiColor(int color);
// The colour number 0-15 of an RGB value of the colour table; 0 for any other value.
int BgiColorNumber(QRgb rgb);

// Brush kinds of the fill patterns.
enum class FillKind : std::uint8_t {
    Background,     // 0: solid in the window's background colour
    Solid,          // 1
    Horizontal,     // 2: horizontal hatch lines
    Rising,         // 3, 4: diagonal hatch rising to the right (/)
    Falling,        // 5, 6: diagonal hatch falling to the right (\)
    Cross,          // 7, 8: horizontal and vertical cross hatch
    DiagonalCross,  // 9, 10
    Vertical,       // 11: vertical hatch lines
    User,           // 12: the 8 x 8 pattern image, repeated
};
// Raises "MapBgiFillStyle: Invalid pattern" for numbers outside 0-12.
FillKind MapBgiFillStyle(int pattern);

enum class LineKind : std::uint8_t { Solid, Dotted, DashDot, Dashed };
// 0 solid, 1 dotted, 2 centre line, 3 dashed, 4 the user bit pattern drawn solid.
// Raises "MapBgiLineStyle: Invalid pattern" for any other number.
LineKind MapBgiLineStyle(int style);

// Write modes 0 copy, 1 xor, 2 or, 3 and, 4 not (pen or pixel).
// Raises "MapBgiWriteMode: Undefined bit-block copy mode" for any other number.
RasterOp MapBgiWriteMode(int mode);
// Bit-block modes 0 copy, 1 xor, 2 or, 3 and, 4 inverted source.
// Raises "MapBgiBitBlt: Undefined bit-block copy mode" for any other number.
RasterOp MapBgiBitBlt(int mode);

}  // namespace vesk
