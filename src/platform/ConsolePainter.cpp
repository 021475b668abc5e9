#include "platform/ConsolePainter.h"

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
    painter.setFont(font_);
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
            // The font carries one pixel of letter spacing, so its advance is exactly
            // one cell and a whole run is drawn as one string.
            painter.drawText(QPoint(col * cw, row * ch + geometry_.ascent), run);
            col = end;
        }
    }
}

void ConsolePainter::PaintCaret(QPainter& painter, int column, int row) const {
    const int cw = geometry_.cellWidth, ch = geometry_.cellHeight;
    painter.fillRect(QRect(column * cw, (row + 1) * ch - 2, cw, 2), QColor(192, 192, 192));
}

}  // namespace vesk
