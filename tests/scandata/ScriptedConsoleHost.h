#pragma once
// A minimal console host for the reader's console tests: it delivers a scripted list of
// keys, one per wait, and ends the run with ProgramEnd(3, Terminated) when the keys are
// used up while the console waits, so no test can hang. It keeps every screen just
// before a clear.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "common/ProgramEnd.h"
#include "console/Console.h"

namespace vesk::testing {

class ScriptedConsoleHost : public ConsoleHost {
  public:
    void Attach(Console& console) { console_ = &console; }

    // Every byte as a typed character ('\r' is Enter).
    void Type(std::string_view text) {
        for (char c : text) keys_.push_back(Key{false, static_cast<std::uint8_t>(c)});
    }
    // An extended key (Home, Left, ...), by its scan code.
    void Press(std::uint8_t scanCode) { keys_.push_back(Key{true, scanCode}); }
    std::size_t keysLeft() const { return keys_.size(); }

    void ProcessPendingEvents() override {}
    void WaitForEvent() override {
        if (keys_.empty()) throw ProgramEnd(3, ProgramEnd::Kind::Terminated);
        const Key k = keys_.front();
        keys_.pop_front();
        if (k.extended)
            console_->OnKeyDown(KeyDownEvent{k.code, 0, false});
        else
            console_->OnChar(k.code);
    }
    void InvalidateCells(const CellRect&) override {}
    void RepaintNow() override {}
    void PlaceCaret(int, int) override {}
    void SetCaption(const std::string&) override {}
    void StartTone(int) override {}
    void StopTone() override {}
    void Sleep(int) override {}
    LocalDateTime Now() override { return {}; }
    void SetBusyCursor(bool) override {}
    void MovePointer(int, int) override {}
    void ScreenAboutToClear(const ScreenRing& screen) override {
        std::vector<std::string> rows;
        for (int y = 0; y < screen.rows(); ++y) rows.push_back(Trimmed(screen.RowText(y)));
        clearedScreens.push_back(rows);
    }

    static std::string Trimmed(std::string s) {
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    }

    // Each screen as it was just before ClrScr, rows without trailing blanks.
    std::vector<std::vector<std::string>> clearedScreens;

  private:
    struct Key {
        bool extended;
        std::uint8_t code;
    };
    Console* console_ = nullptr;
    std::deque<Key> keys_;
};

// A shown console on the scripted host.
struct ScriptedConsole {
    ScriptedConsole() : console(host, "vesk") {
        host.Attach(console);
        console.Show();
    }
    // Row y (1-based) without trailing blanks.
    std::string Row(int y) const { return ScriptedConsoleHost::Trimmed(console.screen().RowText(y - 1)); }
    int ForegroundAt(int x, int y) const { return console.screen().at(x - 1, y - 1).attr & 0x0F; }

    ScriptedConsoleHost host;
    Console console;
};

}  // namespace vesk::testing
