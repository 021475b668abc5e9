#pragma once
// Receives the key and mouse events of the graphics window, so that the console can
// take them as its own (ReadKey works while the graphics window has the focus, and
// the mouse state follows the pointer over the graph).
#include <QKeyEvent>
#include <Qt>

namespace vesk {

class GraphInputListener {
  public:
    virtual ~GraphInputListener() = default;
    // A key press (Tab included: the window never moves the focus).
    virtual void GraphKeyPressed(QKeyEvent& event) = 0;
    // Pointer moved, or a button went down or up; (x, y) in client pixels of the
    // graphics window; buttons are those held after the event.
    virtual void GraphMouse(int x, int y, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers,
                            bool doubleClick) = 0;
};

}  // namespace vesk
