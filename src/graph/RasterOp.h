#pragma once
// How a drawn pixel (the source: pen colour or image pixel) combines with the pixel
// already there. Works on 0xAARRGGBB values of a Format_RGB32 image; the result is
// always opaque.
#include <QPainter>
#include <cstdint>

namespace vesk {

enum class RasterOp : std::uint8_t {
    Copy,          // source replaces the pixel
    Xor,           // source xor pixel
    Or,            // source or pixel
    And,           // source and pixel
    NotOr,         // not (source or pixel)
    InvertedCopy,  // not source
};

inline std::uint32_t Combine(RasterOp op, std::uint32_t source, std::uint32_t pixel) {
    std::uint32_t r = source;
    switch (op) {
        case RasterOp::Copy:
            r = source;
            break;
        case RasterOp::Xor:
            r = source ^ pixel;
            break;
        case RasterOp::Or:
            r = source | pixel;
            break;
        case RasterOp::And:
            r = source & pixel;
            break;
        case RasterOp::NotOr:
            r = ~(source | pixel);
            break;
        case RasterOp::InvertedCopy:
            r = ~source;
            break;
    }
    return r | 0xFF000000u;
}

// The painter composition mode with the same effect (used for wide lines and fills).
QPainter::CompositionMode CompositionModeOf(RasterOp op);

}  // namespace vesk
