#pragma once
// The computing steps of a hardcopy: completing the printed size from the picture's
// proportions, the printer rectangle in device pixels, and the black-and-white bitmap
// of the picture turned into the printed orientation.
#include <QImage>
#include <QRect>
#include <cstdint>
#include <optional>

namespace vesk {

// Orientation of the picture on paper: 0 upright, 1 a quarter turn counter-clockwise
// (the picture's top edge becomes its left edge), 2 a half turn, 3 a quarter turn
// clockwise (the top edge becomes the right edge).
inline constexpr int kHardcopyOrientations = 4;

struct HardcopySize {
    int width = 0, height = 0;  // 1/216 inch
};

// A width or height of 0 is computed from the other so that the picture keeps its
// proportions on paper: q = pixelRatio x viewHeight / viewWidth (inverted for quarter
// turns), height = round(q x width) or width = round(height / q). pixelRatio is the
// screen's horizontal over vertical resolution.
HardcopySize CompleteHardcopySize(int width, int height, int viewWidth, int viewHeight, double pixelRatio,
                                  int orientation);

// The printer rectangle: left, width and height converted from 1/216 inch with the
// device resolution (rounded multiply-then-divide), top at y. Nothing when a
// conversion overflows or a size is negative ("too large an enlargement").
std::optional<QRect> HardcopyPrinterRect(int left, const HardcopySize& size, int dpiX, int dpiY, int y);

// The picture turned into the orientation, as a one-bit image: every black pixel (the
// graphics background) becomes white paper, every other pixel black ink. Colour index
// 0 is white, 1 black.
QImage HardcopyBitmap(const QImage& picture, int orientation);

}  // namespace vesk
