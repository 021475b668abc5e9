#include "app/FitSetupAnswers.h"

#include <optional>

#include "console/ConsoleDialogue.h"
#include "console/NumberAnswer.h"

namespace vesk {

bool AnswerStartsRight(std::string_view answer, AnswerStart start) {
    if (answer.empty()) return false;
    const char first = answer.front();
    switch (start) {
        case AnswerStart::Digit:
            return first >= '0' && first <= '9';
        case AnswerStart::Digit1To9:
            return first >= '1' && first <= '9';
        case AnswerStart::ZeroPoint:
            return answer.size() >= 2 && answer[0] == '0' && answer[1] == '.';
        case AnswerStart::SignOrDigit:
            return (first >= '0' && first <= '9') || first == '-' || first == '+';
    }
    return false;
}

std::uint8_t ReadUpperKey(Console& console) {
    const std::uint8_t key = UpCase(console.ReadKey());
    if (key == 0) console.ReadKey();  // the code of an extended key belongs to the same key
    return key;
}

bool AskRealLine(Console& console, const RealLineQuestion& q, double& value) {
    ConsoleDialogue ask(console);
    for (;;) {
        const std::string answer = ask.AskLine(q.prompt, q.colour);
        if (answer.empty()) {
            if (q.keptColumn > 0 && q.keptFormat)
                ask.ShowTaken(q.keptColumn, q.keptColour, q.keptFormat(value));
            return false;
        }
        if (AnswerStartsRight(answer, q.start)) {
            if (const std::optional<double> typed = ParseRealAnswer(answer)) {
                value = *typed;
                return true;
            }
        }
        ask.EraseQuestion();
    }
}

std::optional<int> AskIntLine(Console& console, const std::string& prompt, int colour, AnswerStart start,
                              const std::function<bool(int)>& accept) {
    ConsoleDialogue ask(console);
    for (;;) {
        const std::string answer = ask.AskLine(prompt, colour);
        if (answer.empty()) return std::nullopt;
        if (AnswerStartsRight(answer, start)) {
            const std::optional<int> typed = ParseIntAnswer(answer);
            if (typed && (!accept || accept(*typed))) return typed;
        }
        ask.EraseQuestion();
    }
}

}  // namespace vesk
