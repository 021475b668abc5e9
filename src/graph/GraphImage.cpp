// Saving and restoring rectangles of the picture (ImageSize, GetImage, PutImage), and
// erasing one (EraseRectangle, ClearRectangle).
#include <algorithm>
#include <cstdint>

#include "graph/EGraphError.h"
#include "graph/Graph.h"
#include "graph/GraphErrorMsg.h"

namespace vesk {

namespace {

// Larger rectangles than this (in pixels) cannot be saved.
constexpr std::int64_t kMaxImagePixels = std::int64_t{1} << 28;

}  // namespace

std::size_t Graph::ImageSize(int x1, int y1, int x2, int y2) {
    EnsureGraphics();
    const std::int64_t w = std::int64_t{x2} - x1 + 1, h = std::int64_t{y2} - y1 + 1;
    const bool empty = w <= 0 || h <= 0 || w * h > kMaxImagePixels;
    const std::size_t size = ImageBufferSize(empty ? 0 : static_cast<int>(w), empty ? 0 : static_cast<int>(h),
                                             state_.BackingImage.depth());
    Done();
    return size;
}

void Graph::GetImage(int x1, int y1, int x2, int y2, ImageBuffer& buffer) {
    EnsureGraphics();
    const std::int64_t w = std::int64_t{x2} - x1 + 1, h = std::int64_t{y2} - y1 + 1;
    if (w <= 0 || h <= 0 || w * h > kMaxImagePixels) {
        result_ = GraphCode::Generic;
        return;
    }
    try {
        QImage part(static_cast<int>(w), static_cast<int>(h), QImage::Format_RGB32);
        if (part.isNull()) {
            result_ = GraphCode::Generic;
            return;
        }
        part.fill(0xFF000000u);  // parts outside the window read as black
        const QImage& image = state_.BackingImage;
        const QRect source = QRect(x1, y1, part.width(), part.height()).intersected(image.rect());
        for (int y = source.top(); y <= source.bottom(); ++y) {
            const auto* from = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            auto* to = reinterpret_cast<QRgb*>(part.scanLine(y - y1));
            for (int x = source.left(); x <= source.right(); ++x) to[x - x1] = from[x];
        }
        buffer = EncodeImageBuffer(part);
    } catch (const std::exception&) {
        result_ = GraphCode::Generic;
        return;
    }
    Done();
}

void Graph::PutImage(int x, int y, std::span<const std::uint8_t> buffer, int mode) {
    EnsureGraphics();
    RasterOp op;
    try {
        op = MapBgiBitBlt(mode);
    } catch (const EGraphError&) {
        result_ = GraphCode::Generic;
        return;
    }
    const std::optional<QImage> picture = DecodeImageBuffer(buffer);
    if (!picture) {
        result_ = GraphCode::Generic;
        return;
    }
    QImage& image = state_.BackingImage;
    const std::int64_t right = std::int64_t{x} + picture->width() - 1;
    const std::int64_t bottom = std::int64_t{y} + picture->height() - 1;
    if (right >= 0 && bottom >= 0 && x < image.width() && y < image.height()) {
        const QRect target =
            QRect(QPoint(std::max(x, 0), std::max(y, 0)),
                  QPoint(static_cast<int>(std::min<std::int64_t>(right, image.width() - 1)),
                         static_cast<int>(std::min<std::int64_t>(bottom, image.height() - 1))));
        Damage(target);
        for (int ty = target.top(); ty <= target.bottom(); ++ty) {
            const auto* from = reinterpret_cast<const QRgb*>(picture->constScanLine(ty - y));
            auto* to = reinterpret_cast<QRgb*>(image.scanLine(ty));
            for (int tx = target.left(); tx <= target.right(); ++tx) {
                to[tx] = Combine(op, from[tx - x], to[tx]);
            }
        }
        host_.RepaintNow();
    }
    Done();
}

bool Graph::FillBlack(const QRect& rect) {
    QImage& image = state_.BackingImage;
    const QRect target = rect.intersected(image.rect());
    if (target.isEmpty()) return false;
    Damage(target);
    for (int y = target.top(); y <= target.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(line + target.left(), line + target.right() + 1, QRgb{0xFF000000u});
    }
    return true;
}

void Graph::EraseRectangle(const QRect& rect) {
    EnsureGraphics();
    if (FillBlack(rect)) host_.RepaintNow();
    Done();
}

void Graph::ClearRectangle(const QRect& rect) {
    EnsureGraphics();
    FillBlack(rect);
    Done();
}

}  // namespace vesk
