/*
 * Cuts a text into pieces at a delimiter and looks a number up in a list, keeping no state between
 * calls.
 */
#include "ui/controls/text_split.h"

#include <algorithm>

namespace kvr {

std::vector<std::string> splitString(std::string_view text, char delimiter) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(delimiter, start);
        if (at == std::string_view::npos) {
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, at - start));
        // For "a;" start becomes 2, the text's size, where substr still gives the empty last
        // piece.
        start = at + 1;
    }
}

bool isNotInList(int value, const std::vector<int>& list) {
    return std::find(list.begin(), list.end(), value) == list.end();
}

}  // namespace kvr
