#include "platform/ConsolePainter.h"

#include <QGlyphRun>
#include <QString>

#include "console/Console.h"

namespace vesk {

namespace {
QColor ColorOf(int number) {
    const Rgb& c = CrtColorTable[number & 15];
    return QColor(c.r, c.g, c.b);
}
}  // namespace

void ConsolePainter::PaintCells(QPainter& painter, const ScreenRing& screen, const QRect& clip) const {
    const int cw = geometry_.cellWidth, ch = geometry_.cellHeight;
    const int firstRow = std::max(0, clip.top() / ch);
    const int lastRow = std::min(screen.rows() - 1, clip.bottom() / ch);
    for (int row = firstRow; row <= lastRow; ++row) {
        int col = 0;
        while (col < screen.columns()) {
            const std::uint8_t attr = screen.at(col, row).attr;
            int end = col;
            QString run;
            while (end < screen.columns() && screen.at(end, row).attr == attr) {
                run.append(QChar(static_cast<char16_t>(screen.at(end, row).ch)));
                ++end;
            }
            const QRect cells(col * cw, row * ch, (end - col) * cw, ch);
            painter.fillRect(cells, ColorOf((attr >> 4) & 7));
            painter.setPen(ColorOf(attr & 15));
            // One glyph run per stretch of equal attributes, each glyph placed at its
            // own cell so the grid stays exact whatever the font's fractional advance.
            QList<quint32> glyphs = raw_.glyphIndexesForString(run);
            QList<QPointF> positions;
            positions.reserve(glyphs.size());
            for (qsizetype i = 0; i < glyphs.size(); ++i)
                positions.append(QPointF((col + i) * cw, row * ch + geometry_.ascent));
            QGlyphRun glyphRun;
            glyphRun.setRawFont(raw_);
            glyphRun.setGlyphIndexes(glyphs);
            glyphRun.setPositions(positions);
            painter.drawGlyphRun(QPointF(0, 0), glyphRun);
            col = end;
        }
    }
}

void ConsolePainter::PaintCaret(QPainter& painter, int column, int row) const {
    const int cw = geometry_.cellWidth, ch = geometry_.cellHeight;
    painter.fillRect(QRect(column * cw, (row + 1) * ch - 2, cw, 2), QColor(192, 192, 192));
}

}  // namespace vesk
