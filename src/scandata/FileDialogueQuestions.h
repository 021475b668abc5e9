#pragma once
// Questions that both file dialogues ask.
#include <string>
#include <string_view>

#include "scandata/TypedPath.h"

namespace vesk {

class ConsoleDialogue;

// The device question in light magenta, answered in white; an empty answer, or one that
// cannot begin a path, erases the row and asks again.
struct TypedDeviceAnswer {
    std::string typed;
    DeviceAnswer answer;
};
TypedDeviceAnswer AskDevice(ConsoleDialogue& ask, std::string_view prompt);

// "The correct start file (Y/N) : " in light magenta; Enter and Y are yes, N is no, other
// keys ask again. The letter taken is written.
bool ConfirmStartFile(ConsoleDialogue& ask);

inline constexpr const char* kFileNotFound = "File not found. New attempt ?";

}  // namespace vesk
