#include "graph/QtGraphHost.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

namespace vesk {

QtGraphHost::QtGraphHost(QtGraphHostOptions options) : options_(options) {}

QtGraphHost::~QtGraphHost() = default;

QRect QtGraphHost::WorkArea() {
    if (options_.fixedSize) return QRect(QPoint(0, 0), *options_.fixedSize);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        return area.isEmpty() ? screen->geometry() : area;
    }
    return QRect(0, 0, 1024, 768);
}

void QtGraphHost::CreateGraphWindow(const std::string& caption, const QRect& area, const QImage& picture) {
    window_ = std::make_unique<GraphWindow>(picture, options_.listener);
    window_->setWindowTitle(QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size())));
    window_->setFixedSize(area.size());
    window_->move(area.topLeft());
    dirty_ = QRegion();
}

void QtGraphHost::DestroyGraphWindow() {
    window_.reset();
    dirty_ = QRegion();
}

void QtGraphHost::ShowGraphWindow() {
    if (!window_) return;
    window_->show();
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        window_->raise();
        window_->activateWindow();
    }
}

void QtGraphHost::HideGraphWindow() {
    if (window_) window_->hide();
}

void QtGraphHost::Invalidate(const QRect& rect) {
    if (!window_) return;
    dirty_ += rect;
    window_->update(rect);
}

void QtGraphHost::RepaintNow() {
    if (!window_ || dirty_.isEmpty()) return;
    if (window_->isVisible()) window_->repaint(dirty_);
    dirty_ = QRegion();
}

void QtGraphHost::ProcessPendingEvents() {
    if (options_.eventPump)
        options_.eventPump->ProcessPendingEvents();
    else
        QCoreApplication::processEvents();
}

QSize QtGraphHost::DotsPerInch() {
    if (window_) return QSize(window_->logicalDpiX(), window_->logicalDpiY());
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        return QSize(qRound(screen->logicalDotsPerInchX()), qRound(screen->logicalDotsPerInchY()));
    }
    return QSize(96, 96);
}

}  // namespace vesk
