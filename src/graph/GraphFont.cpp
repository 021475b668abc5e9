#include "graph/GraphFont.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace vesk {

namespace {

QFont BaseFont(const std::string& face) {
    QFont font(QString::fromLatin1(face.substr(0, 31).c_str()));
    font.setStyleHint(QFont::TypeWriter, QFont::NoAntialias);
    font.setFixedPitch(true);
    font.setKerning(false);
    return font;
}

// Cell height over em size of the face, measured on a large size.
double CellPerEm(const QFont& base) {
    QFont big(base);
    big.setPixelSize(1000);
    const QFontMetricsF m(big);
    const double ratio = (m.ascent() + m.descent()) / 1000.0;
    return ratio > 0.5 && ratio < 3.0 ? ratio : 1.0;
}

}  // namespace

QFont MakeGraphFont(const std::string& face, int width, int height, int style) {
    QFont font = BaseFont(face);
    const int cell = std::max(1, height);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(cell / CellPerEm(font)))));
    font.setBold(style & 1);
    font.setItalic(style & 2);
    font.setUnderline(style & 4);
    font.setStrikeOut(style & 8);
    if (width > 0) {
        const double natural = QFontMetricsF(font).horizontalAdvance(QLatin1Char('W'));
        if (natural > 0) {
            font.setStretch(std::clamp(static_cast<int>(std::lround(100.0 * width / natural)), 1, 4000));
        }
    }
    return font;
}

}  // namespace vesk
