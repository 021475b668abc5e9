#pragma once
// The fonts of the graphics text: a fixed-pitch face with a cell height (ascent plus
// descent) and an average character width in pixels, 0 meaning the natural width;
// style bits 0 bold, 1 italic, 2 underline, 3 strike-out. Glyphs are drawn without
// antialiasing. Rotation is not part of the font: the text drawing turns the painter.
#include <QFont>
#include <string>

namespace vesk {

// face: Latin-1, cut to 31 characters. A height below 1 is taken as 1.
QFont MakeGraphFont(const std::string& face, int width, int height, int style);

}  // namespace vesk
