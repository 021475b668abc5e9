#include "scandata/FileDialogueQuestions.h"

#include "console/ConsoleDialogue.h"

namespace vesk {

TypedDeviceAnswer AskDevice(ConsoleDialogue& ask, std::string_view prompt) {
    const std::string typed = ask.AskLineUntil(prompt, LightMagenta, [](const std::string& answer) {
        return IsPathAnswer(answer);
    });
    return {typed, InterpretDeviceAnswer(typed)};
}

bool ConfirmStartFile(ConsoleDialogue& ask) {
    return ask.AskKey("The correct start file            (Y/N) : ", LightMagenta,
                      {{"Y\r", 'Y'}, {"N", 'N'}}) == 'Y';
}

}  // namespace vesk
