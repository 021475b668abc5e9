#include "graph/Hardcopy.h"

#include <QCursor>
#include <QGuiApplication>

#include "common/ProgramEnd.h"
#include "graph/EGraphError.h"
#include "graph/HardcopyImage.h"

namespace vesk {

namespace {

// The hourglass pointer and the printer's drawing state, restored also when an error
// leaves the hardcopy.
class BusyPrinting {
  public:
    explicit BusyPrinting(QPainter& painter) : painter_(painter) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        painter_.save();
    }
    ~BusyPrinting() {
        painter_.restore();
        QGuiApplication::restoreOverrideCursor();
    }
    BusyPrinting(const BusyPrinting&) = delete;
    BusyPrinting& operator=(const BusyPrinting&) = delete;

  private:
    QPainter& painter_;
};

}  // namespace

std::string Hardcopy::PrintViewPort(int left, int width, int height, std::uint8_t orientation) {
    if (width == 0 && height == 0) return {};
    if (orientation >= kHardcopyOrientations) throw EGraphError("PrintViewPort: Invalid orientation");
    const ViewPortType view = graph_.GetViewSettings();
    const int w = view.x2 - view.x1 + 1, h = view.y2 - view.y1 + 1;
    int xAsp = 0, yAsp = 0;
    graph_.GetAspectRatio(xAsp, yAsp);
    const double ratio = xAsp > 0 ? static_cast<double>(yAsp) / xAsp : 1.0;
    const HardcopySize size = CompleteHardcopySize(width, height, w, h, ratio, orientation);

    const std::string note = document_.IsOpen() ? std::string() : document_.Open();
    const std::optional<QRect> target =
        HardcopyPrinterRect(left, size, document_.DpiX(), document_.DpiY(), document_.CurrentY());
    if (!target) {
        graph_.OutTextXY(0, 0,
                         "PrintViewPort: Zu starke Vergr\xF6\xDF"
                         "erung!");
        throw ProgramEnd(1, ProgramEnd::Kind::Terminated);
    }
    if (target->width() == 0 || target->height() == 0 || w <= 0 || h <= 0) return note;

    QRect placed = *target;
    // A hardcopy that would run past the bottom of the page starts a new page, unless
    // it is the first thing on the page already.
    if (document_.CurrentY() > 0 && placed.bottom() >= document_.PageHeight()) {
        document_.NewPage();
        placed.moveTop(0);
    }
    QPainter& painter = document_.Painter();
    BusyPrinting busy(painter);
    const QImage region = graph_.BackingImage().copy(QRect(view.x1, view.y1, w, h));
    const QImage bitmap = HardcopyBitmap(region, orientation);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setPen(Qt::black);
    painter.setBackground(Qt::white);
    painter.drawImage(placed, bitmap);
    document_.SetCurrentY(placed.top() + placed.height());
    return note;
}

}  // namespace vesk
