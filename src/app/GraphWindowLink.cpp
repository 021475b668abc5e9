#include "app/GraphWindowLink.h"

#include <QKeyEvent>

#include "console/Console.h"
#include "platform/ConsoleWidget.h"
#include "platform/KeyMapping.h"

namespace vesk {

void GraphWindowLink::GraphKeyPressed(QKeyEvent& event) { ForwardKeyToConsole(console_, &event); }

void GraphWindowLink::GraphMouse(int x, int y, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers,
                                 bool doubleClick) {
    std::uint8_t shift = ShiftStateOf(modifiers, buttons);
    if (doubleClick) shift |= ShiftBit::Double;
    console_.OnMouse(x, y, shift);
}

}  // namespace vesk
