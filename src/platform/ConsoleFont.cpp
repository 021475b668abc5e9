#include "platform/ConsoleFont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <cmath>

namespace vesk {

QString FirstFixedFamily(const QStringList& candidates) {
    const QStringList families = QFontDatabase::families();
    for (const QString& name : candidates) {
        for (const QString& f : families) {
            if (f.compare(name, Qt::CaseInsensitive) == 0 && QFontDatabase::isFixedPitch(f)) return f;
        }
    }
    return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

QFont CreateFixedFont(const QString& face, int width, int height, int style, int /*angleTenths*/) {
    // Rotation is applied by the painter where text is drawn; the font itself is upright.
    QFont font(face.left(31));
    font.setStyleHint(QFont::TypeWriter, QFont::PreferMatch);
    font.setFixedPitch(true);
    font.setPixelSize(std::max(1, height));
    font.setBold(style & 1);
    font.setItalic(style & 2);
    font.setUnderline(style & 4);
    font.setStrikeOut(style & 8);
    if (width > 0) {
        const int natural = QFontMetrics(font).horizontalAdvance(QLatin1Char('W'));
        if (natural > 0) font.setStretch(std::clamp(100 * width / natural, 1, 4000));
    }
    return font;
}

ConsoleFontChoice ChooseConsoleFont(const QRect& workArea) {
    const int trialWidth = (workArea.width() - 1) / 80 - 1;
    const int trialHeight = std::min(2 * trialWidth, workArea.height() / 25);
    const QString family =
        FirstFixedFamily({"Terminal", "DejaVu Sans Mono", "Liberation Mono", "Monospace"});
    ConsoleFontChoice c;
    // The cell height includes accents and descenders, so the em size is somewhat less.
    c.font = CreateFixedFont(family, trialWidth, trialHeight * 8 / 10, 0, 0);
    QFontMetrics m(c.font);
    // One pixel of character spacing beside the glyph's own advance.
    c.geometry.cellWidth = static_cast<int>(std::ceil(QFontMetricsF(c.font).horizontalAdvance(QLatin1Char('W')))) + 1;
    c.geometry.cellHeight = m.boundingRect(QString::fromLatin1("\xDCy")).height();
    c.geometry.cellHeight = std::max(c.geometry.cellHeight, m.height());
    c.geometry.ascent = m.ascent() + (c.geometry.cellHeight - m.height()) / 2;
    return c;
}

}  // namespace vesk
