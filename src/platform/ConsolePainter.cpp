#include "platform/ConsolePainter.h"

#include <QGlyphRun>
#include <QList>
#include <QString>
#include <algorithm>

#include "console/Console.h"

namespace vesk {

namespace {
QColor ColorOf(int number) {
    const Rgb& c = CrtColorTable[number & 15];
    return QColor(c.r, c.g, c.b);
}
}  // namespace

ConsolePainter::ConsolePainter(const QFont& font, const CellGeometry& geometry)
    : font_(font), raw_(QRawFont::fromFont(font, QFontDatabase::Latin)), geometry_(geometry) {
    // The raw font maps every character on its own (no shaping), so a table of the 256
    // characters gives the glyphs of any run.
    QString all;
    for (int c = 0; c < 256; ++c) all.append(QChar(static_cast<char16_t>(c)));
    const QList<quint32> glyphs = raw_.glyphIndexesForString(all);
    for (int c = 0; c < 256 && c < glyphs.size(); ++c) glyphs_[static_cast<std::size_t>(c)] = glyphs[c];
    blank_[' '] = true;
}

void ConsolePainter::PaintCells(QPainter& painter, const ScreenRing& screen, const QRect& clip) const {
    const int cw = geometry_.cellWidth, ch = geometry_.cellHeight;
    const int firstRow = std::max(0, clip.top() / ch);
    const int lastRow = std::min(screen.rows() - 1, clip.bottom() / ch);
    const int firstColumn = std::max(0, clip.left() / cw - 1);
    const int endColumn = std::min(screen.columns(), clip.right() / cw + 2);
    QList<quint32> glyphs;
    QList<QPointF> positions;
    for (int row = firstRow; row <= lastRow; ++row) {
        int col = firstColumn;
        while (col < endColumn) {
            const std::uint8_t attr = screen.at(col, row).attr;
            int end = col;
            bool blank = true;
            while (end < endColumn && screen.at(end, row).attr == attr) {
                blank = blank && blank_[screen.at(end, row).ch];
                ++end;
            }
            const QRect cells(col * cw, row * ch, (end - col) * cw, ch);
            painter.fillRect(cells, ColorOf((attr >> 4) & 7));
            if (!blank) {
                painter.setPen(ColorOf(attr & 15));
                // One glyph run per stretch of equal attributes, each glyph placed at its
                // own cell so the grid stays exact whatever the font's fractional advance.
                glyphs.clear();
                positions.clear();
                for (int i = col; i < end; ++i) {
                    glyphs.append(glyphs_[screen.at(i, row).ch]);
                    positions.append(QPointF(i * cw, row * ch + geometry_.ascent));
                }
                QGlyphRun glyphRun;
                glyphRun.setRawFont(raw_);
                glyphRun.setGlyphIndexes(glyphs);
                glyphRun.setPositions(positions);
                painter.drawGlyphRun(QPointF(0, 0), glyphRun);
            }
            col = end;
        }
    }
}

void ConsolePainter::PaintCaret(QPainter& painter, int column, int row) const {
    const int cw = geometry_.cellWidth, ch = geometry_.cellHeight;
    painter.fillRect(QRect(column * cw, (row + 1) * ch - 2, cw, 2), QColor(192, 192, 192));
}

}  // namespace vesk
