#pragma once
// What the graphics layer needs from a window toolkit: one borderless window that
// covers the work area and shows a picture held by Graph, repainting damaged parts of
// it from that picture; and the event pump. The Qt window implements it; tests use a
// fake that only records the calls.
#include <QImage>
#include <QRect>
#include <QSize>
#include <string>

namespace vesk {

class GraphHost {
  public:
    virtual ~GraphHost() = default;

    // The desktop work area in screen pixels (the whole screen when it cannot be read).
    virtual QRect WorkArea() = 0;
    // Creates the window, not yet shown, at area with client size area.size(). It paints
    // from picture, which stays valid and of that size until DestroyGraphWindow.
    virtual void CreateGraphWindow(const std::string& caption, const QRect& area, const QImage& picture) = 0;
    virtual void DestroyGraphWindow() = 0;
    virtual void ShowGraphWindow() = 0;
    virtual void HideGraphWindow() = 0;
    // Marks a client rectangle for repainting from the picture.
    virtual void Invalidate(const QRect& rect) = 0;
    // Repaints what is marked, at once.
    virtual void RepaintNow() = 0;
    // Handles every pending window event of the program (both windows); never waits.
    virtual void ProcessPendingEvents() = 0;
    // Resolution of the window surface in dots per inch, horizontal and vertical.
    virtual QSize DotsPerInch() = 0;
};

}  // namespace vesk
