#pragma once
// The amount keypad's text rules: what a digit button or "C" does to the text, whether the text is
// an amount (its colour) and the amount "OK" confirms.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kvr {

inline constexpr int kKeypadMaxChars = 9;

// A digit replaces "0" or a wholly selected text, else is appended while fewer than 9 characters
// are there.
std::string keypadPressDigit(std::string_view text, bool wholeTextSelected, char digit);
// "C".
inline std::string keypadClear() {
    return "0";
}
// The amount the text reads as: a whole number of 0 or more, else nothing (shown light red, "OK"
// and Enter do nothing).
std::optional<int32_t> keypadAmount(std::string_view text);

}  // namespace kvr
