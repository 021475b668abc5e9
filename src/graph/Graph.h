#pragma once
// The BGI-like graphics interface: integer pixel coordinates from the top-left corner of
// the graphics window, a current position, 16 colour numbers, line, fill and write
// modes, bitmap text in the face "Courier New", saved image rectangles, and a result
// code after each operation. Everything is drawn into BackingImage (a Format_RGB32
// QImage); the window repaints the damaged rectangles from it.
//
// Every operation except those marked "no check" first makes sure the window exists
// (else EGraphError "BGI graphics not installed") and, when the console's one-second
// refresh tick is set, lets the windows handle their pending events and repaint; it
// ends by setting GraphResult to 0. Undefined colour, pattern, style and mode numbers
// raise EGraphError before anything changes.
//
// Viewports are recorded only: no operation moves the origin or clips (drawing is
// clipped by the window's edges alone). Texts are Latin-1 byte strings.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <tuple>

#include "graph/GraphHost.h"
#include "graph/GraphState.h"
#include "graph/ImageBuffer.h"

namespace vesk {

class Graph {
  public:
    // host: the window toolkit; refreshTick: set every second by the console's timer
    // thread, tested and cleared here; title: the program's name for the caption.
    Graph(GraphHost& host, std::atomic<std::uint8_t>& refreshTick, std::string title);
    ~Graph();
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;

    // ---- window and modes ----
    static constexpr int kDriver = 9;
    static constexpr int kMaxMode = 2;
    // No check: returns 255 and does nothing else.
    int InstallUserDriver(const std::string& name, int (*detect)() = nullptr);
    // No check: closes any window, opens a new one over the work area in mode 2;
    // driver := 9, mode := 2. The incoming values and the path are ignored.
    void InitGraph(int& driver, int& mode, const std::string& path);
    // Mode above 2: GraphResult -10, nothing else. Otherwise shows the window and
    // resets colours, viewport, fill, line, text and write mode, and clears the picture.
    void SetGraphMode(int mode);
    int GetGraphMode();                          // 2
    int GetMaxMode() const { return kMaxMode; }  // no check
    // Hides the window; SetGraphMode shows it again.
    void RestoreCrtMode();
    // No check: closes the window (GraphResult 0), or sets -1 when there is none.
    void CloseGraph();
    int GraphResult() const { return result_; }  // no check; reading keeps the code
    int GetMaxX();
    int GetMaxY();
    // Records the viewport and moves the current position to (0, 0); no origin, no clip.
    void SetViewPort(int left, int top, int right, int bottom, bool clip);
    ViewPortType GetViewSettings();

    // ---- colours and styles ----
    void SetColor(int color);    // pen and text colour
    int GetColor();              // colour number of the pen colour (0 if none matches)
    void SetBkColor(int color);  // the window's background colour (0 black)
    void SetFillStyle(int pattern, int color);
    void SetFillPattern(const FillPatternType& rows, int color);
    // Styles other than solid are always one pixel wide.
    void SetLineStyle(int style, std::uint16_t pattern, int thickness);
    void SetWriteMode(int mode);
    // xAsp := vertical, yAsp := horizontal resolution of the window in dpi x 100.
    void GetAspectRatio(int& xAsp, int& yAsp);

    // ---- lines, points, ellipses ----
    void MoveTo(int x, int y);
    // Line from the current position with the pen; the end point is not drawn; the
    // current position becomes (x, y).
    void LineTo(int x, int y);
    // As LineTo from (x1, y1) to (x2, y2); the current position is kept.
    void Line(int x1, int y1, int x2, int y2);
    // Line from each point to the next (the same pixels as those calls), with one check
    // and one damage rectangle for them all; the current position is kept.
    void Lines(std::span<const QPoint> points);
    void PutPixel(int x, int y, int color);
    // Pixels x - rx .. x + rx, y - ry .. y + ry: interior with the brush (hatch gaps in
    // the background colour), outline with the pen colour; both in the write mode.
    void FillEllipse(int x, int y, std::uint16_t rx, std::uint16_t ry);
    // FillEllipse at each centre in turn (the same pixels), with one check and one
    // damage rectangle for them all: for the thousands of marks of a graph.
    void FillEllipses(std::span<const QPoint> centres, std::uint16_t rx, std::uint16_t ry);
    // The whole picture in the background colour; current position (0, 0).
    void ClearDevice();

    // ---- images ----
    std::size_t ImageSize(int x1, int y1, int x2, int y2);
    // The rectangle x1..x2, y1..y2 (inclusive) as an ImageBuffer of ImageSize bytes.
    // Failures set GraphResult -11 and raise nothing.
    void GetImage(int x1, int y1, int x2, int y2, ImageBuffer& buffer);
    // Draws a buffer at (x, y) with bit-block mode 0 copy, 1 xor, 2 or, 3 and, 4 inverted
    // copy. A malformed buffer or an undefined mode sets -11 and draws nothing.
    void PutImage(int x, int y, std::span<const std::uint8_t> buffer, int mode);
    // The pixels of `rect` (cut to the picture) become black, as a black image put there
    // in copy mode would make them, but filled in place; an empty rectangle draws nothing.
    void EraseRectangle(const QRect& rect);
    // The same pixels, but the window shows them with the next repaint of what was drawn
    // (when the program next handles its events) instead of at once: for a picture drawn
    // again over the erased part straight away, shown then without a black frame first.
    void ClearRectangle(const QRect& rect);

    // ---- text ----
    // Any font number is "Courier New"; the size rule fixes the width of "WWWWWWWW".
    // The text is horizontal afterwards, whatever direction says.
    void SetTextStyle(int font, int direction, int size);
    // Height scaled by multY / divY from the size of SetTextStyle; the width follows the
    // height. A zero divisor raises EGraphError.
    void SetUserCharSize(std::uint16_t multX, std::uint16_t divX, std::uint16_t multY, std::uint16_t divY);
    // No check, GraphResult unchanged: style bits and angle (degrees, counter-clockwise).
    void SetTextAttributes(int style, int angle);
    // horizontal 0 left, 1 centre, 2 right; vertical 0 bottom, 1 baseline, 2 top.
    void SetTextJustify(int horizontal, int vertical);
    // Text in the pen colour at the current position, transparent background. The
    // current position moves along the text by its width (left justification), back by
    // it (right), or stays (centre).
    void OutText(const std::string& text);
    void OutTextXY(int x, int y, const std::string& text);
    // Extent of the text along and across its writing direction in the current font.
    int TextWidth(const std::string& text);
    int TextHeight(const std::string& text);

    // ---- observers (no check) ----
    bool HasWindow() const { return windowOpen_; }
    bool WindowShown() const { return windowShown_; }
    const GraphState& state() const { return state_; }
    const QImage& BackingImage() const { return state_.BackingImage; }
    QPoint CurrentPosition() const { return state_.currentPosition; }
    const std::string& title() const { return title_; }

  private:
    void EnsureGraphics();
    void Done() { result_ = 0; }
    void Damage(const QRect& rect);
    // Font creation: records face and style, makes the font, records the requested
    // width, height and angle; direction := angle != 0.
    void CreateFont(int width, int height, int style, int angle);
    void ApplyTextAlign();
    // The pixels of BackingImage for writing (taken once for a run of drawing).
    QRgb* Bits();
    // The pixels of a line into bits (those of Bits()); returns the rectangle it may have
    // changed (not yet damaged).
    QRect DrawLine(int x1, int y1, int x2, int y2, QRgb* bits);
    // The pixels of one filled ellipse whose row half widths (rows -ry..ry) are given;
    // returns the rectangle it may have changed.
    QRect PaintEllipse(int x, int y, std::uint16_t rx, std::uint16_t ry, const std::int64_t* rowHalfWidth,
                       QRgb* bits);
    void DrawText(const std::string& text);
    // The black fill of EraseRectangle and ClearRectangle; false when nothing is inside.
    bool FillBlack(const QRect& rect);

    GraphHost& host_;
    std::atomic<std::uint8_t>& refreshTick_;
    std::string title_;
    bool windowOpen_ = false;
    bool windowShown_ = false;
    int result_ = 0;
    GraphState state_;
    // The fonts made so far, by requested width, height and style (the face is fixed):
    // making one measures the face, and the graphs ask for the same few sizes again and
    // again. With them the width of "WWWWWWWW" at cell height 20 (0 until measured).
    std::map<std::tuple<int, int, int>, QFont> fonts_;
    int referenceAdvance_ = 0;
};

}  // namespace vesk
