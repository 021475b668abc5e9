#pragma once
// Sets a rectangle of the picture to black (the BGI interface has no filled bar).
#include <QRect>

namespace vesk {

class Graph;

// The pixels of `rect` (cut to the picture) become black; an empty rectangle does nothing.
void EraseRect(Graph& graph, const QRect& rect);

}  // namespace vesk
