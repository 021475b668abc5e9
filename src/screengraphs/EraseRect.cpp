#include "screengraphs/EraseRect.h"

#include <QImage>

#include "graph/Graph.h"
#include "graph/ImageBuffer.h"

namespace vesk {

void EraseRect(Graph& graph, const QRect& rect) {
    const QRect r = rect.intersected(graph.BackingImage().rect());
    if (r.isEmpty()) return;
    QImage black(r.size(), QImage::Format_RGB32);
    black.fill(Qt::black);
    graph.PutImage(r.left(), r.top(), EncodeImageBuffer(black), 0);
}

}  // namespace vesk
