#pragma once
// The console window: a resizable widget that paints the console's screen and turns
// key, mouse and close events into the console's events. It only paints and forwards;
// all console logic is in Console. Resized, it takes the largest font whose 80 x 25
// cells fit (the console's cell size follows, so pointer rows stay right); Ctrl+Shift+C
// copies the screen's text to the clipboard.
#include <QTimer>
#include <QWidget>
#include <memory>

#include "platform/ConsolePainter.h"
#include "platform/ShownCells.h"

namespace vesk {

class Console;

class ConsoleWidget : public QWidget {
    Q_OBJECT
  public:
    ConsoleWidget(Console& console, const QFont& font, const CellGeometry& geometry);
    void SetCaret(int column, int row);
    void SetCaretVisible(bool on);
    // The screen's cells in `cells` may have changed: those that differ from what the
    // window shows are repainted.
    void ShowCells(const CellRect& cells);
    // The screen moved up one row: so do the pixels of the grid (the new bottom row is
    // painted when its cells are shown).
    void ScrollUpOneRow();
    // Paints at once what is waiting to be painted.
    void RepaintPending();
    const CellGeometry& geometry() const { return geometry_; }
    // The console's picture as shown (for tests and checks).
    QImage Render();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool) override { return false; }  // Tab never moves focus

  private:
    void MouseEvent(QMouseEvent* event, bool doubleClick);
    QRect CaretRect(int column, int row) const;
    void Update(const QRect& rect);
    // After a paint: cells painted from a screen other than the one noted are not known.
    void NotePainted(const QRegion& region);
    Console& console_;
    CellGeometry geometry_;
    std::unique_ptr<ConsolePainter> painter_;
    QTimer blink_;
    int caretColumn_ = 0, caretRow_ = 0;
    bool caretActive_ = false, caretOn_ = true;
    ShownCells shown_;
    QRegion pending_;  // asked to be repainted since the last paint
};

// Forwards the key and mouse events of another window (the graphics window) to the
// console, as the console's own handlers would take them. Ctrl+Shift+C is not a key of
// the dialogue: it puts the console's screen as text on the clipboard.
void ForwardKeyToConsole(Console& console, QKeyEvent* event);

// The console's screen as text: 25 lines without trailing blanks, each ended by a line
// feed (Latin-1 bytes converted to Unicode).
QString ScreenText(const ScreenRing& screen);

}  // namespace vesk
