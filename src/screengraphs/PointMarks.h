#pragma once
// Data points drawn as small filled ellipses, thinned: a point that lies close to the
// last drawn point of the same trace (both horizontally and vertically) is skipped.
namespace vesk {

class PlotWindow;

class PointMarks {
  public:
    // radius: of the ellipses; spacing: a point within this many pixels of the last
    // drawn one in both directions is skipped; the last drawn position starts at
    // (startX, startY).
    PointMarks(PlotWindow& window, int radius, int spacing, int startX, int startY)
        : window_(window), radius_(radius), spacing_(spacing), lastX_(startX), lastY_(startY) {}

    // The world point (x, y): left out when its pixel lies left or right of the frame;
    // its row is clamped to the window. Returns true when a mark was drawn.
    bool Mark(double x, double y);
    // The same for a point whose pixel column px (of a finite x) is known.
    bool MarkInColumn(int px, double y);
    // The same for a finite point whose pixel (px, py) is known, its row py already
    // clamped to the window.
    bool MarkAtPixel(int px, int py);
    // Whether MarkAtPixel would draw a mark at (px, py), taking it as drawn if so, without
    // drawing it (the window is only read: traces can be placed side by side).
    bool PlaceAtPixel(int px, int py);
    int drawn() const { return drawn_; }

  private:
    PlotWindow& window_;
    int radius_, spacing_;
    int lastX_, lastY_;
    int drawn_ = 0;
};

}  // namespace vesk
