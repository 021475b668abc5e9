#pragma once
// Small answer rules shared by the fit set-up and the trace-set questions: one raw key
// read upper-cased, and real-valued line questions whose answer must start in a given
// way, an empty answer keeping the value shown and writing it at a fixed column.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vesk {

class Console;

// How a typed answer must begin to be taken as a number.
enum class AnswerStart {
    Digit,        // 0-9
    Digit1To9,    // 1-9 (radii)
    ZeroPoint,    // "0." (partial specific volumes)
    SignOrDigit,  // '+', '-' or 0-9
};

bool AnswerStartsRight(std::string_view answer, AnswerStart start);

// One key, upper-cased (a-z only). An extended key is read as a whole and gives 0.
std::uint8_t ReadUpperKey(Console& console);

struct RealLineQuestion {
    std::string prompt;
    int colour = 14;  // yellow
    AnswerStart start = AnswerStart::Digit;
    int keptColumn = 0;  // where an empty answer writes the kept value (0: nowhere)
    std::function<std::string(double)> keptFormat;
    int keptColour = 14;
};

// Asks until the answer is empty or a number that starts as required; a refused answer
// erases its row and asks again on the same row. Returns true when a number was typed
// (it is in `value`), false when the empty answer kept `value` (written at keptColumn).
bool AskRealLine(Console& console, const RealLineQuestion& q, double& value);

// Asks until the answer is empty (nothing is returned and nothing written) or a whole
// number that starts as required and that `accept` takes (when given); a refused answer
// erases its row and asks again on the same row.
std::optional<int> AskIntLine(Console& console, const std::string& prompt, int colour, AnswerStart start,
                              const std::function<bool(int)>& accept = {});

}  // namespace vesk
