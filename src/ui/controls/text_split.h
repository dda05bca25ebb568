#pragma once
// Small text and list helpers shared by the controls (no Qt).
#include <string>
#include <string_view>
#include <vector>

namespace kvr {

// Pieces between one-character delimiters, in order; the text after the last delimiter (possibly
// empty) is the last piece, so "" gives one empty piece and "a;b;" gives "a", "b", "".
std::vector<std::string> splitString(std::string_view text, char delimiter);

// True when no element equals the value.
bool isNotInList(int value, const std::vector<int>& list);

}  // namespace kvr
