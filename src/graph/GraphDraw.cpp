// Lines, points, filled ellipses and clearing of Graph.
#include <algorithm>
#include <cstdint>

#include <QLineF>
#include <QPainter>

#include "graph/EGraphError.h"
#include "graph/Graph.h"
#include "graph/LineRaster.h"

namespace vesk {

namespace {

// Cuts the segment to rect (Liang-Barsky); false when nothing of it lies inside.
bool ClipSegment(QLineF& line, const QRectF& rect) {
    double t0 = 0, t1 = 1;
    const double dx = line.dx(), dy = line.dy();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {line.x1() - rect.left(), rect.right() - line.x1(), line.y1() - rect.top(),
                         rect.bottom() - line.y1()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    const QPointF a = line.pointAt(t0), b = line.pointAt(t1);
    line = QLineF(a, b);
    return true;
}

QBrush BrushOf(const GraphState& s) {
    switch (s.brushKind) {
        case FillKind::Background:
        case FillKind::Solid: return QBrush(QColor(s.brushColor));
        case FillKind::Horizontal: return QBrush(QColor(s.brushColor), Qt::HorPattern);
        case FillKind::Rising: return QBrush(QColor(s.brushColor), Qt::BDiagPattern);
        case FillKind::Falling: return QBrush(QColor(s.brushColor), Qt::FDiagPattern);
        case FillKind::Cross: return QBrush(QColor(s.brushColor), Qt::CrossPattern);
        case FillKind::DiagonalCross: return QBrush(QColor(s.brushColor), Qt::DiagCrossPattern);
        case FillKind::Vertical: return QBrush(QColor(s.brushColor), Qt::VerPattern);
        case FillKind::User: return QBrush(s.brushImage);
    }
    return QBrush(QColor(s.brushColor));
}

// A bounding rectangle from 64-bit corners, cut to what a QRect can hold.
QRect BoundsOf(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
    constexpr std::int64_t lo = -(std::int64_t{1} << 30), hi = std::int64_t{1} << 30;
    return QRect(QPoint(static_cast<int>(std::clamp(left, lo, hi)), static_cast<int>(std::clamp(top, lo, hi))),
                 QPoint(static_cast<int>(std::clamp(right, lo, hi)),
                        static_cast<int>(std::clamp(bottom, lo, hi))));
}

}  // namespace

void Graph::DrawLine(int x1, int y1, int x2, int y2) {
    QImage& image = state_.BackingImage;
    if (x1 == x2 && y1 == y2) return;  // a line to its own start draws nothing
    if (state_.penWidth <= 1) {
        const QRgb pen = state_.penColor;
        const RasterOp op = state_.writeMode;
        RasterizeLine(x1, y1, x2, y2, image.width(), image.height(), state_.penStyle,
                      [&](int x, int y) {
                          auto* p = reinterpret_cast<QRgb*>(image.scanLine(y)) + x;
                          *p = Combine(op, pen, *p);
                      });
        Damage(BoundsOf(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)));
        return;
    }
    // Wide solid lines: round ends and joins, so the corners of a frame are closed.
    const int w = state_.penWidth;
    QLineF line(x1, y1, x2, y2);
    const QRectF area = QRectF(image.rect()).adjusted(-2.0 * w, -2.0 * w, 2.0 * w, 2.0 * w);
    if (!ClipSegment(line, area)) return;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setCompositionMode(CompositionModeOf(state_.writeMode));
    p.setPen(QPen(QColor(state_.penColor), w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(line);
    Damage(QRectF(line.p1(), line.p2()).normalized().toAlignedRect().adjusted(-w, -w, w, w));
}

void Graph::MoveTo(int x, int y) {
    EnsureGraphics();
    state_.currentPosition = QPoint(x, y);
    Done();
}

void Graph::LineTo(int x, int y) {
    EnsureGraphics();
    DrawLine(state_.currentPosition.x(), state_.currentPosition.y(), x, y);
    state_.currentPosition = QPoint(x, y);
    Done();
}

void Graph::Line(int x1, int y1, int x2, int y2) {
    EnsureGraphics();
    DrawLine(x1, y1, x2, y2);
    Done();
}

void Graph::PutPixel(int x, int y, int color) {
    EnsureGraphics();
    const QRgb rgb = MapBgiColor(color);
    QImage& image = state_.BackingImage;
    if (image.rect().contains(x, y)) {
        reinterpret_cast<QRgb*>(image.scanLine(y))[x] = rgb;
        Damage(QRect(x, y, 1, 1));
    }
    Done();
}

void Graph::FillEllipse(int x, int y, std::uint16_t rx, std::uint16_t ry) {
    EnsureGraphics();
    QImage& image = state_.BackingImage;
    const int w = state_.penWidth;
    const QRect bounds = BoundsOf(std::int64_t{x} - rx - w, std::int64_t{y} - ry - w,
                                  std::int64_t{x} + rx + w, std::int64_t{y} + ry + w);
    if (bounds.intersects(image.rect())) {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setCompositionMode(CompositionModeOf(state_.writeMode));
        p.setPen(QPen(QColor(state_.penColor), w, Qt::SolidLine));  // solid while filling
        p.setBrush(BrushOf(state_));
        p.setBrushOrigin(0, 0);
        p.setBackgroundMode(Qt::OpaqueMode);  // the gaps of hatch patterns show the background
        p.setBackground(QColor(state_.backgroundColor));
        // The outline runs through the pixel centres of x - rx .. x + rx, so the ellipse
        // covers exactly those pixels.
        p.drawEllipse(QRectF(double(x) - rx, double(y) - ry, 2.0 * rx, 2.0 * ry));
        Damage(bounds);
    }
    Done();
}

void Graph::ClearDevice() {
    EnsureGraphics();
    state_.BackingImage.fill(state_.backgroundColor);
    state_.currentPosition = QPoint(0, 0);
    Damage(state_.BackingImage.rect());
    Done();
}

}  // namespace vesk
