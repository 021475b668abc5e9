#pragma once
// The width in pixels that SetTextStyle gives the eight letters "WWWWWWWW" for a font
// number and character size: fonts 1-4 from their design widths divided by a divisor
// of the size (clamped to 1..10), font 0 and any other number 64 pixels per size unit.
#include <cstdint>

namespace vesk {

int TextTargetWidth(int font, std::uint8_t size);

}  // namespace vesk
