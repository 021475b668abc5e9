#include "platform/ConsoleWidget.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "console/Console.h"
#include "platform/ConsoleFont.h"
#include "platform/KeyMapping.h"

namespace vesk {

ConsoleWidget::ConsoleWidget(Console& console, const QFont& font, const CellGeometry& geometry)
    : console_(console), geometry_(geometry), painter_(std::make_unique<ConsolePainter>(font, geometry)) {
    setFont(font);
    setAttribute(Qt::WA_OpaquePaintEvent);  // no background erase, so repaints do not flicker
    setAttribute(Qt::WA_KeyCompression, false);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setMinimumSize(80 * 4, 25 * 8);
    resize(ConsoleGridSize(geometry));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    blink_.setInterval(500);
    connect(&blink_, &QTimer::timeout, this, [this] {
        caretOn_ = !caretOn_;
        Update(CaretRect(caretColumn_, caretRow_));
    });
    blink_.start();
}

QRect ConsoleWidget::CaretRect(int column, int row) const {
    return QRect(column * geometry_.cellWidth, (row + 1) * geometry_.cellHeight - 2, geometry_.cellWidth, 2);
}

void ConsoleWidget::Update(const QRect& rect) {
    pending_ += rect;
    update(rect);
}

void ConsoleWidget::SetCaret(int column, int row) {
    if (column == caretColumn_ && row == caretRow_) return;
    Update(CaretRect(caretColumn_, caretRow_));
    caretColumn_ = column, caretRow_ = row;
    Update(CaretRect(caretColumn_, caretRow_));
}

void ConsoleWidget::ShowCells(const CellRect& cells) {
    const int cw = geometry_.cellWidth, ch = geometry_.cellHeight;
    for (const CellSpan& span : shown_.Differing(console_.screen(), cells))
        Update(QRect(span.left * cw, span.row * ch, (span.right - span.left) * cw, ch));
}

void ConsoleWidget::ScrollUpOneRow() {
    const QRect grid(QPoint(0, 0), ConsoleGridSize(geometry_));
    scroll(0, -geometry_.cellHeight, grid);
    pending_.translate(0, -geometry_.cellHeight);
    pending_ &= grid;
    shown_.ScrollUp();
    // The caret bar moved up with the pixels: where it was drawn and where it belongs.
    Update(CaretRect(caretColumn_, caretRow_ - 1));
    Update(CaretRect(caretColumn_, caretRow_));
}

void ConsoleWidget::RepaintPending() {
    if (!pending_.isEmpty()) repaint(pending_);
}

void ConsoleWidget::SetCaretVisible(bool on) {
    caretActive_ = on;
    Update(rect());
}

QImage ConsoleWidget::Render() {
    QImage image(size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    painter_->PaintCells(p, console_.screen(), image.rect());
    return image;
}

void ConsoleWidget::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    // Beside the grid (a window a little larger than its cells) everything is black.
    const QRegion outside =
        QRegion(rect()).subtracted(QRegion(QRect(QPoint(0, 0), ConsoleGridSize(geometry_))));
    for (const QRect& r : outside.intersected(event->region())) p.fillRect(r, Qt::black);
    painter_->PaintCells(p, console_.screen(), event->rect());
    if (caretActive_ && caretOn_) painter_->PaintCaret(p, caretColumn_, caretRow_);
    NotePainted(event->region());
}

void ConsoleWidget::NotePainted(const QRegion& region) {
    pending_ -= region;
    const ScreenRing& screen = console_.screen();
    if (!screen.allocated()) return;
    const QRect box = region.boundingRect();
    const int cw = geometry_.cellWidth, ch = geometry_.cellHeight;
    shown_.Painted(screen,
                   CellRect{box.left() / cw, box.top() / ch, box.right() / cw + 1, box.bottom() / ch + 1});
}

void ConsoleWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const QSize grid = ConsoleGridSize(geometry_);
    // The grid of the present font fits and fills the window (within one cell): keep it.
    if (grid.width() <= width() && grid.height() <= height() &&
        width() - grid.width() < geometry_.cellWidth && height() - grid.height() < geometry_.cellHeight)
        return;
    const ConsoleFontChoice choice = FitConsoleFont(size());
    geometry_ = choice.geometry;
    painter_ = std::make_unique<ConsolePainter>(choice.font, choice.geometry);
    shown_.ForgetAll();
    setFont(choice.font);
    console_.SetCellSize(geometry_.cellWidth, geometry_.cellHeight);
    update();
}

QString ScreenText(const ScreenRing& screen) {
    QString text;
    for (int row = 0; row < screen.rows(); ++row) {
        std::string line = screen.RowText(row);
        line.erase(line.find_last_not_of(' ') + 1);
        text += QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size()));
        text += QLatin1Char('\n');
    }
    return text;
}

void ForwardKeyToConsole(Console& console, QKeyEvent* event) {
    const Qt::KeyboardModifiers mods =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (event->key() == Qt::Key_C && mods == (Qt::ShiftModifier | Qt::ControlModifier)) {
        if (QClipboard* clipboard = QGuiApplication::clipboard())
            clipboard->setText(ScreenText(console.screen()));
        return;
    }
    const MappedKey m = MapKey(event->key(), event->modifiers(), event->text(), event->nativeVirtualKey());
    if (console.OnKeyDown(m.keyDown)) return;
    if (m.ch) console.OnChar(*m.ch);
}

void ConsoleWidget::keyPressEvent(QKeyEvent* event) { ForwardKeyToConsole(console_, event); }

void ConsoleWidget::MouseEvent(QMouseEvent* event, bool doubleClick) {
    std::uint8_t shift = ShiftStateOf(event->modifiers(), event->buttons());
    if (doubleClick) shift |= ShiftBit::Double;
    const QPoint pos = event->position().toPoint();
    console_.OnMouse(pos.x(), pos.y(), shift);
}

void ConsoleWidget::mouseMoveEvent(QMouseEvent* event) { MouseEvent(event, false); }
void ConsoleWidget::mousePressEvent(QMouseEvent* event) { MouseEvent(event, false); }
void ConsoleWidget::mouseReleaseEvent(QMouseEvent* event) { MouseEvent(event, false); }
void ConsoleWidget::mouseDoubleClickEvent(QMouseEvent* event) { MouseEvent(event, true); }

void ConsoleWidget::closeEvent(QCloseEvent* event) {
    // Closing the window ends the program; the console ends the run at its next event pump.
    event->ignore();
    console_.OnCloseRequested();
}

void ConsoleWidget::focusInEvent(QFocusEvent*) { SetCaretVisible(true); }
void ConsoleWidget::focusOutEvent(QFocusEvent*) { SetCaretVisible(false); }

}  // namespace vesk
