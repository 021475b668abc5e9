#pragma once
// The console's fixed-pitch font and cell size, chosen from the desktop work area:
// trial width (work width - 1) div 80 - 1, trial height min(2 x width, work height div 25);
// the cell is the width of "W" plus one pixel of spacing by the height of "\xDCy".
#include <QFont>
#include <QRect>
#include <QString>

#include "platform/ConsolePainter.h"

namespace vesk {

// First installed fixed-pitch family of the given list, else the system's fixed font.
QString FirstFixedFamily(const QStringList& candidates);

// A font of the face with the given cell height and average width in pixels (0 = natural),
// style bits 0 bold, 1 italic, 2 underline, 3 strike-out; angle in tenths of a degree.
QFont CreateFixedFont(const QString& face, int width, int height, int style, int angleTenths);

struct ConsoleFontChoice {
    QFont font;
    CellGeometry geometry;
};

ConsoleFontChoice ChooseConsoleFont(const QRect& workArea);

}  // namespace vesk
