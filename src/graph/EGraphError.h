#pragma once
// The exception raised by misuse of the graphics interface: no window, an undefined
// colour, pattern, style or mode number. It carries only its message.
#include <stdexcept>
#include <string>

namespace vesk {

class EGraphError : public std::runtime_error {
  public:
    explicit EGraphError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace vesk
