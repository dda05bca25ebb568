/*
 * Edits the keypad's text and reads it back through strToInt, whose errors become an empty result.
 */
#include "market/amount_keypad_rules.h"

#include "core/error.h"
#include "core/strings.h"

namespace kvr {

std::string keypadPressDigit(std::string_view text, bool wholeTextSelected, char digit) {
    std::string t(text);
    // Clearing comes before the length test, so a full nine-character text that is wholly selected
    // still takes the digit.
    if (t == "0" || wholeTextSelected) t.clear();
    if (int(t.size()) < kKeypadMaxChars) t.push_back(digit);
    return t;
}

std::optional<int32_t> keypadAmount(std::string_view text) {
    try {
        const int32_t v = strToInt(text);
        if (v >= 0) return v;
    } catch (const Error&) {
    }
    return std::nullopt;
}

}  // namespace kvr
