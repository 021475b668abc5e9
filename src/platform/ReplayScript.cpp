#include "platform/ReplayScript.h"

#include <QDateTime>
#include <QString>
#include <sstream>

namespace vesk {

namespace {

std::string ToLatin1(const std::string& utf8, bool& ok) {
    const QString s = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    std::string out;
    ok = true;
    for (QChar c : s) {
        if (c.unicode() > 0xFF) ok = false;
        out.push_back(static_cast<char>(c.unicode() & 0xFF));
    }
    return out;
}

struct NamedKey {
    const char* name;
    int key;
};

constexpr NamedKey kKeys[] = {
    {"Enter", Qt::Key_Return}, {"Esc", Qt::Key_Escape}, {"Tab", Qt::Key_Tab},
    {"Backspace", Qt::Key_Backspace}, {"Space", Qt::Key_Space}, {"Up", Qt::Key_Up},
    {"Down", Qt::Key_Down}, {"Left", Qt::Key_Left}, {"Right", Qt::Key_Right},
    {"Home", Qt::Key_Home}, {"End", Qt::Key_End}, {"PageUp", Qt::Key_PageUp},
    {"PageDown", Qt::Key_PageDown}, {"Insert", Qt::Key_Insert}, {"Delete", Qt::Key_Delete},
    {"Break", Qt::Key_Pause},
};

bool ParseInt(const std::string& s, int& v) {
    if (s.empty()) return false;
    std::size_t used = 0;
    try {
        v = std::stoi(s, &used);
    } catch (...) {
        return false;
    }
    return used == s.size();
}

bool ParseDouble(const std::string& s, double& v) {
    if (s.empty()) return false;
    std::size_t used = 0;
    try {
        v = std::stod(s, &used);
    } catch (...) {
        return false;
    }
    return used == s.size();
}

std::vector<std::string> Words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> w;
    for (std::string t; in >> t;) w.push_back(t);
    return w;
}

}  // namespace

bool ParseKeyName(const std::string& name, int& qtKey, Qt::KeyboardModifiers& modifiers) {
    std::string rest = name;
    modifiers = {};
    for (;;) {
        if (rest.rfind("Shift+", 0) == 0) modifiers |= Qt::ShiftModifier, rest.erase(0, 6);
        else if (rest.rfind("Ctrl+", 0) == 0) modifiers |= Qt::ControlModifier, rest.erase(0, 5);
        else if (rest.rfind("Alt+", 0) == 0) modifiers |= Qt::AltModifier, rest.erase(0, 4);
        else break;
    }
    for (const NamedKey& k : kKeys) {
        if (rest == k.name) {
            qtKey = k.key;
            return true;
        }
    }
    if (rest.size() >= 2 && rest[0] == 'F') {
        int n = 0;
        if (ParseInt(rest.substr(1), n) && n >= 1 && n <= 12) {
            qtKey = Qt::Key_F1 + n - 1;
            return true;
        }
    }
    if (rest.size() == 1) {
        const char c = rest[0];
        if (c >= 'a' && c <= 'z') qtKey = Qt::Key_A + (c - 'a');
        else if (c >= 'A' && c <= 'Z') qtKey = Qt::Key_A + (c - 'A');
        else if (c >= '0' && c <= '9') qtKey = Qt::Key_0 + (c - '0');
        else return false;
        return true;
    }
    return false;
}

ScriptParseResult ParseReplayScript(const std::string& script) {
    ScriptParseResult result;
    std::istringstream in(script);
    std::string raw;
    int lineNumber = 0;
    auto fail = [&](const std::string& why) {
        result.error = "line " + std::to_string(lineNumber) + ": " + why;
        result.events.clear();
        return result;
    };
    while (std::getline(in, raw)) {
        ++lineNumber;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        if (raw.empty() || raw[0] == '#') continue;
        if (raw.find_first_not_of(' ') == std::string::npos) continue;
        std::string line = raw;
        bool async = false;
        if (line.rfind("async ", 0) == 0) {
            async = true;
            line.erase(0, 6);
        }
        const std::size_t blank = line.find(' ');
        const std::string verb = line.substr(0, blank);
        const std::string arg = blank == std::string::npos ? std::string() : line.substr(blank + 1);
        ScriptEvent e;
        e.lineNumber = lineNumber;
        e.async = async;
        if (verb == "text" || verb == "line") {
            bool ok = true;
            const std::string bytes = ToLatin1(arg, ok);
            if (!ok) return fail("characters outside Latin-1 in " + verb);
            for (char c : bytes) {
                ScriptEvent ce = e;
                ce.kind = ScriptEvent::Kind::Char;
                ce.ch = static_cast<std::uint8_t>(c);
                result.events.push_back(ce);
            }
            if (verb == "line") {
                e.kind = ScriptEvent::Kind::Key;
                e.qtKey = Qt::Key_Return;
                result.events.push_back(e);
            }
            continue;
        }
        if (verb == "key") {
            e.kind = ScriptEvent::Kind::Key;
            if (!ParseKeyName(arg, e.qtKey, e.modifiers)) return fail("unknown key '" + arg + "'");
            result.events.push_back(e);
            continue;
        }
        if (async) return fail("only key and text events can be async");
        if (verb == "mouse") {
            const auto w = Words(arg);
            if (w.size() != 4 || (w[0] != "console" && w[0] != "graph"))
                return fail("mouse needs: console|graph X Y none|left|right|middle");
            e.kind = ScriptEvent::Kind::Mouse;
            e.graphWindow = w[0] == "graph";
            if (!ParseInt(w[1], e.x) || !ParseInt(w[2], e.y)) return fail("mouse position must be integers");
            if (w[3] == "none") e.buttons = Qt::NoButton;
            else if (w[3] == "left") e.buttons = Qt::LeftButton;
            else if (w[3] == "right") e.buttons = Qt::RightButton;
            else if (w[3] == "middle") e.buttons = Qt::MiddleButton;
            else return fail("unknown mouse button '" + w[3] + "'");
            result.events.push_back(e);
            continue;
        }
        if (verb == "at") {
            const auto w = Words(arg);
            if (w.size() != 2 || !ParseDouble(w[0], e.worldX) || !ParseDouble(w[1], e.worldY))
                return fail("at needs two numbers X Y");
            e.kind = ScriptEvent::Kind::At;
            e.press = true;
            result.events.push_back(e);
            e.press = false;
            result.events.push_back(e);
            continue;
        }
        if (verb == "snapshot") {
            if (arg.empty() || arg.find('/') != std::string::npos || arg.find("..") != std::string::npos)
                return fail("snapshot needs a plain name");
            e.kind = ScriptEvent::Kind::Snapshot;
            e.text = arg;
            result.events.push_back(e);
            continue;
        }
        if (verb == "expect") {
            bool ok = true;
            e.kind = ScriptEvent::Kind::Expect;
            e.text = ToLatin1(arg, ok);
            if (!ok || e.text.empty()) return fail("expect needs Latin-1 text");
            result.events.push_back(e);
            continue;
        }
        if (verb == "clock") {
            const QDateTime t = QDateTime::fromString(QString::fromStdString(arg), "yyyy-MM-dd HH:mm:ss");
            if (!t.isValid()) return fail("clock needs YYYY-MM-DD HH:MM:SS");
            e.kind = ScriptEvent::Kind::Clock;
            e.clock.year = t.date().year();
            e.clock.month = t.date().month();
            e.clock.day = t.date().day();
            e.clock.dayOfWeek = t.date().dayOfWeek() % 7;
            e.clock.hour = t.time().hour();
            e.clock.minute = t.time().minute();
            e.clock.second = t.time().second();
            e.clock.millisecond = 0;
            result.events.push_back(e);
            continue;
        }
        return fail("unknown event '" + verb + "'");
    }
    return result;
}

}  // namespace vesk
