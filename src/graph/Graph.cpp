// Window life cycle, modes, colours and styles of Graph.
#include "graph/Graph.h"

#include "graph/EGraphError.h"
#include "graph/GraphErrorMsg.h"

namespace vesk {

Graph::Graph(GraphHost& host, std::atomic<std::uint8_t>& refreshTick, std::string title)
    : host_(host), refreshTick_(refreshTick), title_(std::move(title)) {}

Graph::~Graph() {
    if (windowOpen_) CloseGraph();
}

void Graph::EnsureGraphics() {
    if (!windowOpen_) throw EGraphError(GraphErrorMsg(GraphCode::NoGraphics));
    if (refreshTick_.load(std::memory_order_relaxed) != 0) {
        // Cleared first: handling the events may draw again.
        refreshTick_.store(0, std::memory_order_relaxed);
        host_.ProcessPendingEvents();
        // An event handler may have closed the window meanwhile.
        if (!windowOpen_) throw EGraphError(GraphErrorMsg(GraphCode::NoGraphics));
        host_.RepaintNow();
    }
}

void Graph::Damage(const QRect& rect) {
    const QRect r = rect.intersected(state_.BackingImage.rect());
    if (!r.isEmpty()) host_.Invalidate(r);
}

int Graph::InstallUserDriver(const std::string& /*name*/, int (* /*detect*/)()) { return 255; }

void Graph::InitGraph(int& driver, int& mode, const std::string& /*path*/) {
    CloseGraph();
    const QRect area = host_.WorkArea();
    state_ = GraphState{};
    state_.BackingImage = QImage(area.size(), QImage::Format_RGB32);
    if (state_.BackingImage.isNull()) throw EGraphError(GraphErrorMsg(GraphCode::Generic));
    state_.BackingImage.fill(0xFF000000u);
    state_.patternImage = QImage(8, 8, QImage::Format_RGB32);
    state_.patternImage.fill(0xFF000000u);
    host_.CreateGraphWindow(title_ + " Graphics", area, state_.BackingImage);
    windowOpen_ = true;
    windowShown_ = false;
    driver = kDriver;
    SetGraphMode(2);
    mode = GetGraphMode();
}

void Graph::SetGraphMode(int mode) {
    EnsureGraphics();
    if (mode > kMaxMode) {
        result_ = GraphCode::InvalidMode;
        return;
    }
    host_.ShowGraphWindow();
    windowShown_ = true;
    state_.colorCount = 16;
    state_.paletteSize = 16;
    for (int i = 0; i < 16; ++i) state_.palette[i] = static_cast<std::uint8_t>(i);
    SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
    FillPatternType full;
    full.fill(0xFF);
    SetFillPattern(full, 15);
    SetFillStyle(1, 15);
    SetTextStyle(0, 0, 1);
    SetTextJustify(0, 2);
    SetWriteMode(0);
    SetColor(15);
    SetBkColor(0);
    ClearDevice();
    host_.ProcessPendingEvents();
    host_.RepaintNow();
    Done();
}

int Graph::GetGraphMode() {
    EnsureGraphics();
    Done();
    return 2;
}

void Graph::RestoreCrtMode() {
    EnsureGraphics();
    host_.HideGraphWindow();
    windowShown_ = false;
    Done();
}

void Graph::CloseGraph() {
    if (!windowOpen_) {
        result_ = GraphCode::NoGraphics;
        return;
    }
    host_.DestroyGraphWindow();
    windowOpen_ = false;
    windowShown_ = false;
    state_ = GraphState{};
    result_ = GraphCode::Ok;
}

int Graph::GetMaxX() {
    EnsureGraphics();
    Done();
    return state_.BackingImage.width() - 1;
}

int Graph::GetMaxY() {
    EnsureGraphics();
    Done();
    return state_.BackingImage.height() - 1;
}

void Graph::SetViewPort(int left, int top, int right, int bottom, bool clip) {
    EnsureGraphics();
    state_.viewLeft = left;
    state_.viewTop = top;
    state_.viewRightPlus1 = right + 1;
    state_.viewBottomPlus1 = bottom + 1;
    state_.viewClip = clip;
    state_.currentPosition = QPoint(0, 0);
    Done();
}

ViewPortType Graph::GetViewSettings() {
    EnsureGraphics();
    ViewPortType v;
    v.x1 = static_cast<std::int16_t>(state_.viewLeft);
    v.y1 = static_cast<std::int16_t>(state_.viewTop);
    v.x2 = static_cast<std::int16_t>(state_.viewRightPlus1 - 1);
    v.y2 = static_cast<std::int16_t>(state_.viewBottomPlus1 - 1);
    v.clip = state_.viewClip;
    Done();
    return v;
}

void Graph::SetColor(int color) {
    EnsureGraphics();
    state_.penColor = MapBgiColor(color);
    Done();
}

int Graph::GetColor() {
    EnsureGraphics();
    Done();
    return BgiColorNumber(state_.penColor);
}

void Graph::SetBkColor(int color) {
    EnsureGraphics();
    state_.backgroundColor = color == 0 ? qRgb(0, 0, 0) : MapBgiColor(color);
    Done();
}

void Graph::SetFillStyle(int pattern, int color) {
    EnsureGraphics();
    const FillKind kind = MapBgiFillStyle(pattern);
    const QRgb rgb = pattern == 0 ? state_.backgroundColor : MapBgiColor(color);
    state_.fillPattern = static_cast<std::int16_t>(pattern);
    state_.brushKind = kind;
    state_.brushColor = rgb;
    // The brush keeps the pattern image as it is now; later SetFillPattern calls make a
    // new image and leave this one alone.
    state_.brushImage = kind == FillKind::User ? state_.patternImage : QImage();
    Done();
}

void Graph::SetFillPattern(const FillPatternType& rows, int color) {
    EnsureGraphics();
    const QRgb rgb = MapBgiColor(color);
    state_.userFillPattern = rows;
    QImage pattern(8, 8, QImage::Format_RGB32);
    pattern.fill(0xFF000000u);
    for (int i = 0; i < 8; ++i) {
        for (int j = 0; j < 8; ++j) {
            if (rows[i] & (1u << j)) pattern.setPixel(j, i, rgb);
        }
    }
    state_.patternImage = pattern;
    Done();
}

void Graph::SetLineStyle(int style, std::uint16_t pattern, int thickness) {
    EnsureGraphics();
    const LineKind kind = MapBgiLineStyle(style);
    state_.lineStyle = static_cast<std::int16_t>(style);
    state_.linePattern = pattern;
    if (thickness > 1 && style != 0) thickness = 1;  // only solid lines can be wide
    state_.penStyle = kind;
    state_.penWidth = thickness < 1 ? 1 : thickness;
    Done();
}

void Graph::SetWriteMode(int mode) {
    EnsureGraphics();
    state_.writeMode = MapBgiWriteMode(mode);
    Done();
}

void Graph::GetAspectRatio(int& xAsp, int& yAsp) {
    EnsureGraphics();
    const QSize dpi = host_.DotsPerInch();
    xAsp = dpi.height() * 100;
    yAsp = dpi.width() * 100;
    Done();
}

}  // namespace vesk
