#pragma once
// The one error type of the game: a plain exception carrying its message text.
#include <fmt/printf.h>

#include <stdexcept>
#include <string>

namespace kvr {

class Error : public std::runtime_error {
  public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
    const std::string message() const { return what(); }
};

// Raises an Error with a printf-style message ("Item not in ID map: %s").
template <typename... Args>
[[noreturn]] void raise(const char* format, const Args&... args) {
    throw Error(fmt::sprintf(format, args...));
}

}  // namespace kvr
