#pragma once
// Result codes of the graphics interface and their messages.
#include <string>

namespace vesk {

namespace GraphCode {
inline constexpr int Ok = 0;
inline constexpr int NoGraphics = -1;    // "BGI graphics not installed"
inline constexpr int InvalidMode = -10;  // "Invalid graphics mode for selected driver"
inline constexpr int Generic = -11;      // image failures
}  // namespace GraphCode

// The message of a result code; "Unknown error code" for codes outside the table.
std::string GraphErrorMsg(int code);

}  // namespace vesk
