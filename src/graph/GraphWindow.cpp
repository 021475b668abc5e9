#include "graph/GraphWindow.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace vesk {

GraphWindow::GraphWindow(const QImage& picture, GraphInputListener* listener)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), picture_(&picture), listener_(listener) {
    setAttribute(Qt::WA_OpaquePaintEvent);  // every pixel is painted: no erasing, no flicker
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
}

void GraphWindow::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& r : event->region()) p.drawImage(r, *picture_, r);
}

void GraphWindow::keyPressEvent(QKeyEvent* event) {
    if (listener_) listener_->GraphKeyPressed(*event);
    event->accept();
}

void GraphWindow::Mouse(QMouseEvent* event, bool doubleClick) {
    const QPoint at = event->position().toPoint();
    if (listener_) listener_->GraphMouse(at.x(), at.y(), event->buttons(), event->modifiers(), doubleClick);
    event->accept();
}

void GraphWindow::mouseMoveEvent(QMouseEvent* event) { Mouse(event, false); }
void GraphWindow::mousePressEvent(QMouseEvent* event) { Mouse(event, false); }
void GraphWindow::mouseReleaseEvent(QMouseEvent* event) { Mouse(event, false); }
void GraphWindow::mouseDoubleClickEvent(QMouseEvent* event) { Mouse(event, true); }

void GraphWindow::closeEvent(QCloseEvent* event) { event->ignore(); }

}  // namespace vesk
