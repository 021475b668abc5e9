#pragma once
// Paints the console's cell grid: one opaque text run per stretch of equal attributes,
// and the caret bar. Kept apart from the widget so it can draw into any paint device.
#include <QFont>
#include <QFontDatabase>
#include <QPainter>
#include <QRawFont>
#include <QRect>
#include <array>

#include "console/ScreenRing.h"

namespace vesk {

struct CellGeometry {
    int cellWidth = 8;
    int cellHeight = 16;
    int ascent = 12;
};

class ConsolePainter {
  public:
    ConsolePainter(const QFont& font, const CellGeometry& geometry);
    // Paints the cells that meet clip (in pixels), and one cell more on either side of
    // it, whose glyphs may reach into it.
    void PaintCells(QPainter& painter, const ScreenRing& screen, const QRect& clip) const;
    void PaintCaret(QPainter& painter, int column, int row) const;

  private:
    QFont font_;
    QRawFont raw_;
    CellGeometry geometry_;
    // The glyph of each of the 256 cell characters, looked up once; a blank draws none.
    std::array<quint32, 256> glyphs_{};
    std::array<bool, 256> blank_{};
};

}  // namespace vesk
