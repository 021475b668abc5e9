#include "graph/HardcopyImage.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "graph/MulDiv.h"

namespace vesk {

HardcopySize CompleteHardcopySize(int width, int height, int viewWidth, int viewHeight, double pixelRatio,
                                  int orientation) {
    HardcopySize s{width, height};
    if (viewWidth <= 0 || viewHeight <= 0 || pixelRatio <= 0) return s;
    double q = pixelRatio * viewHeight / viewWidth;
    if (orientation == 1 || orientation == 3) q = 1.0 / q;
    constexpr double limit = std::numeric_limits<int>::max();
    if (width == 0)
        s.width = static_cast<int>(std::clamp(std::round(height / q), -limit, limit));
    else if (height == 0)
        s.height = static_cast<int>(std::clamp(std::round(q * width), -limit, limit));
    return s;
}

std::optional<QRect> HardcopyPrinterRect(int left, const HardcopySize& size, int dpiX, int dpiY, int y) {
    const int w = MulDiv(size.width, dpiX, 216);
    const int h = MulDiv(size.height, dpiY, 216);
    const int l = MulDiv(left, dpiX, 216);
    // MulDiv gives -1 on overflow; the largest values would overflow the rectangle.
    if (w < 0 || w == std::numeric_limits<int>::max() || h < 0 || h > 2147483646) return std::nullopt;
    return QRect(l, y, w, h);
}

QImage HardcopyBitmap(const QImage& source, int orientation) {
    const QImage picture =
        source.format() == QImage::Format_RGB32 ? source : source.convertToFormat(QImage::Format_RGB32);
    const int w = picture.width(), h = picture.height();
    const bool quarter = orientation == 1 || orientation == 3;
    QImage bitmap(quarter ? h : w, quarter ? w : h, QImage::Format_Mono);
    bitmap.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    bitmap.fill(0);
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            if ((line[x] & 0x00FFFFFFu) == 0) continue;  // black stays paper
            int tx = x, ty = y;
            switch (orientation) {
                case 1:
                    tx = y, ty = w - 1 - x;
                    break;
                case 2:
                    tx = w - 1 - x, ty = h - 1 - y;
                    break;
                case 3:
                    tx = h - 1 - y, ty = x;
                    break;
                default:
                    break;
            }
            bitmap.setPixel(tx, ty, 1);
        }
    }
    return bitmap;
}

}  // namespace vesk
