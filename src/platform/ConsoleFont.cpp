#include "platform/ConsoleFont.h"

#include "graph/GraphFont.h"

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

ConsoleFontChoice ChooseConsoleFont(const QRect& workArea) {
    const int trialWidth = (workArea.width() - 1) / 80 - 1;
    const int trialHeight = std::min(2 * trialWidth, workArea.height() / 25);
    const QString family =
        FirstFixedFamily({"Terminal", "DejaVu Sans Mono", "Liberation Mono", "Monospace"});
    ConsoleFontChoice c;
    // The same fixed-pitch font factory as the graphics text: a cell of the trial height.
    c.font = MakeGraphFont(family.toLatin1().toStdString(), trialWidth, trialHeight, 0);
    QFontMetrics m(c.font);
    // One pixel of character spacing beside the glyph's own advance.
    c.geometry.cellWidth = static_cast<int>(std::ceil(QFontMetricsF(c.font).horizontalAdvance(QLatin1Char('W')))) + 1;
    c.geometry.cellHeight = m.boundingRect(QString::fromLatin1("\xDCy")).height();
    c.geometry.cellHeight = std::max(c.geometry.cellHeight, m.height());
    c.geometry.ascent = m.ascent() + (c.geometry.cellHeight - m.height()) / 2;
    return c;
}

}  // namespace vesk
