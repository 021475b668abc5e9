#include "platform/QtConsoleHost.h"

#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include "graph/DesktopPlacement.h"
#include "graph/GraphWindow.h"
#include "platform/ConsoleFont.h"

namespace vesk {

QtConsoleHost::QtConsoleHost(QtConsoleHostOptions options) : options_(options) {}

QtConsoleHost::~QtConsoleHost() {
    StopTimer();
    if (busy_) QGuiApplication::restoreOverrideCursor();
}

void QtConsoleHost::Start(Console& console) {
    console_ = &console;
    StartTimer(console.RefreshTick());
    QRect work = options_.workArea.value_or(QRect());
    QScreen* screen = QGuiApplication::primaryScreen();
    if (work.isEmpty() && screen) work = screen->availableGeometry();
    if (work.isEmpty() && screen) work = screen->geometry();
    if (work.isEmpty()) work = QRect(0, 0, 1024, 768);
    // Beside the graph on a wide work area, else centred on it (the graph then covers
    // its upper part and leaves the last rows visible).
    const DesktopPlacement place = PlaceWindows(work);
    const ConsoleFontChoice font =
        place.sideBySide ? FitConsoleFont(place.console.size()) : ChooseConsoleFont(work);
    console.SetCellSize(font.geometry.cellWidth, font.geometry.cellHeight);
    widget_ = std::make_unique<ConsoleWidget>(console, font.font, font.geometry);
    console.Show();  // TextMode 3 and the caption
    if (place.sideBySide)
        widget_->move(place.console.topLeft());
    else
        widget_->move(work.center() - widget_->rect().center());
    widget_->show();
    widget_->activateWindow();
    widget_->setFocus();
    widget_->repaint();
    QCoreApplication::processEvents();
    SetScreenSaver(false);
}

void QtConsoleHost::SetScreenSaver(bool on) {
    if (options_.script) return;
    if (on) {
        if (screenSaver_) screenSaver_->Release();
        return;
    }
    if (!screenSaver_) screenSaver_ = std::make_unique<ScreenSaverInhibitor>();
    screenSaver_->Inhibit(QString::fromLatin1(console_->title().c_str()),
                          QStringLiteral("an analysis is running"));
}

void QtConsoleHost::ProcessPendingEvents() { QCoreApplication::processEvents(); }

void QtConsoleHost::KeyPoll() {
    if (options_.script) options_.script->DeliverAsyncEvents();
}

void QtConsoleHost::WaitForEvent() {
    if (options_.script) {
        options_.script->DeliverNextEvent();
        QCoreApplication::processEvents();
        return;
    }
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void QtConsoleHost::InvalidateCells(const CellRect& cells) {
    if (widget_) widget_->ShowCells(cells);
}

void QtConsoleHost::RepaintNow() {
    if (widget_) widget_->RepaintPending();
}

void QtConsoleHost::PlaceCaret(int column, int row) {
    if (widget_ && widget_->isVisible()) widget_->SetCaret(column, row);
}

void QtConsoleHost::SetCaption(const std::string& caption) {
    if (widget_) widget_->setWindowTitle(QString::fromLatin1(caption.data(), caption.size()));
    if (observer_) observer_->CaptionChanged(caption);
}

void QtConsoleHost::StartTone(int /*hz*/) {
    // Qt offers only the system beep; it stands for the tone of any frequency.
    if (!options_.script) QApplication::beep();
}

void QtConsoleHost::StopTone() {}

void QtConsoleHost::Sleep(int milliseconds) {
    if (options_.script || milliseconds <= 0) return;
    // The windows stay painted and movable during a pause (option P pauses a second per
    // trace): a local event loop runs until a timer ends it, instead of blocking the
    // thread.
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

LocalDateTime QtConsoleHost::Now() {
    if (options_.script) {
        if (auto fixed = options_.script->FixedClock()) return *fixed;
    }
    const QDateTime now = QDateTime::currentDateTime();
    LocalDateTime t;
    t.year = now.date().year();
    t.month = now.date().month();
    t.day = now.date().day();
    t.dayOfWeek = now.date().dayOfWeek() % 7;  // Qt: Monday 1 ... Sunday 7
    t.hour = now.time().hour();
    t.minute = now.time().minute();
    t.second = now.time().second();
    t.millisecond = now.time().msec();
    return t;
}

void QtConsoleHost::SetBusyCursor(bool on) {
    if (on == busy_) return;
    busy_ = on;
    if (on)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

void QtConsoleHost::MovePointer(int x, int y) {
    QWidget* w = QApplication::activeWindow();
    if (!w) w = widget_.get();
    if (!w) return;
    QPoint at(x, y);
    // The graphics window may show its picture scaled: the position is a picture pixel.
    if (auto* graph = qobject_cast<GraphWindow*>(w)) at = graph->PictureToWidget(at);
    QCursor::setPos(w->mapToGlobal(at));
}

void QtConsoleHost::RowScrolledOff(std::string_view row) {
    if (widget_) widget_->ScrollUpOneRow();
    if (observer_) observer_->RowScrolledOff(row);
}

void QtConsoleHost::ScreenAboutToClear(const ScreenRing& screen) {
    if (observer_) observer_->ScreenAboutToClear(screen);
}

void QtConsoleHost::StartTimer(std::atomic<std::uint8_t>& tick) {
    timer_ = std::thread([this, &tick] {
        std::unique_lock lock(timerMutex_);
        while (
            !timerStop_.wait_for(lock, std::chrono::milliseconds(1000), [this] { return timerStopping_; })) {
            tick.store(1, std::memory_order_relaxed);
        }
    });
}

void QtConsoleHost::StopTimer() {
    if (!timer_.joinable()) return;
    {
        std::lock_guard lock(timerMutex_);
        timerStopping_ = true;
    }
    timerStop_.notify_all();
    timer_.join();
}

}  // namespace vesk
