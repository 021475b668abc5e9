// The key queue: key-down and character events from the host, KeyPressed, ReadKey, the
// Ctrl-C cancel and the window's close request.
#include "console/Console.h"

namespace vesk {

namespace {
constexpr std::uint8_t kCtrlC = 3;
constexpr std::uint8_t kEsc = 27;
constexpr std::uint8_t kModifierBits = ShiftBit::Shift | ShiftBit::Alt | ShiftBit::Ctrl;
}  // namespace

// ---- events (called from toolkit handlers: they only set flags, never throw) ----

void Console::RefuseKey() {
    ConsoleBell();
    overflow_ = true;
}

bool Console::OnKeyDown(const KeyDownEvent& e) {
    if (endOfRun_ && e.scanCode == ExtKey::F4) {
        const std::uint8_t mods = e.shiftState & kModifierBits;
        if (mods == ShiftBit::Alt || mods == ShiftBit::Ctrl) {
            terminateRequested_ = true;
            return true;
        }
    }
    mouse_.shiftState = e.shiftState;
    if (e.ctrlBreak) {
        cancelPending_ = true;
        return true;
    }
    if (e.scanCode == 0) return false;  // the host delivers the character event
    // An extended key needs two bytes: 0 and its code.
    if (overflow_ || queue_.size() > kQueueCapacity - 2) {
        RefuseKey();
    } else {
        queue_.push_back('\0');
        queue_.push_back(static_cast<char>(e.scanCode));
    }
    return true;
}

void Console::OnChar(std::uint8_t ch) {
    if (endOfRun_ && ch == kEsc) {
        terminateRequested_ = true;
        return;
    }
    if (ch == kCtrlC) {
        cancelPending_ = true;
        return;
    }
    if (!overflow_ && queue_.size() < static_cast<std::size_t>(kQueueCapacity)) {
        queue_.push_back(static_cast<char>(ch));
    } else {
        RefuseKey();
    }
}

void Console::OnCloseRequested() { closeRequested_ = true; }

// ---- the event pump and the end of the run ----

void Console::Cancel() {
    cancelPending_ = false;
    cancelled_ = true;
    StoreBytes("^C\r\n", 4);
    host_.ProcessPendingEvents();
    throw ProgramEnd(1, ProgramEnd::Kind::Cancelled);
}

void Console::CheckEnd() {
    if (closeRequested_) throw ProgramEnd(1, ProgramEnd::Kind::Terminated);
    // Once cancelled, any further console call ends the run again (without a second "^C").
    if (cancelled_) throw ProgramEnd(1, ProgramEnd::Kind::Cancelled);
    if (cancelPending_) Cancel();
}

void Console::Pump() {
    host_.ProcessPendingEvents();
    CheckEnd();
}

// ---- reading keys ----

bool Console::KeyPressed() {
    PlaceCaret();
    Pump();
    host_.KeyPoll();
    CheckEnd();
    return !queue_.empty();
}

void Console::FlushKeyQueue() {
    queue_.clear();
    overflow_ = false;
}

void Console::WaitForEvent() {
    PlaceCaret();
    CheckEnd();
    host_.WaitForEvent();
    CheckEnd();
}

std::uint8_t Console::ReadKey() {
    PlaceCaret();
    host_.ProcessPendingEvents();
    for (;;) {
        CheckEnd();
        if (!queue_.empty()) {
            const auto ch = static_cast<std::uint8_t>(queue_.front());
            queue_.erase(0, 1);
            if (queue_.empty()) overflow_ = false;
            return ch;
        }
        host_.WaitForEvent();
    }
}

}  // namespace vesk
