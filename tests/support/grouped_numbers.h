#pragma once
// Numbers in the texts the player reads are grouped by thousands ("1,234,567"); this finds the ones
// a refusal still shows ungrouped.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace kvr::test {

// The runs of four digits or more that the text shows ungrouped. Left aside: quoted text (a value
// as the file has it, a file's name), character codes ("U+0009"), the digits after a decimal point,
// and the numbers that are no quantities: a saved game's format version ("verzi KVR (10003)") and
// calendar years, a clause that begins with "rok" or "Rok" up to its end ("rok dat: hodnota 3000
// není v rozmezí 1900 až 2500", "Rok 2300 je mimo 1950..2100").
inline std::vector<std::string> ungroupedNumbers(const std::string& text) {
    static const std::regex aside(
        "'[^']*'|\"[^\"]*\"|U\\+[0-9A-Fa-f]+|verzi KVR \\([0-9]+\\)|(^|[^A-Za-z])[Rr]oku? [^;)]*");
    const std::string rest = std::regex_replace(text, aside, " ");
    std::vector<std::string> found;
    for (size_t i = 0; i < rest.size();) {
        if (rest[i] < '0' || rest[i] > '9') {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < rest.size() && rest[end] >= '0' && rest[end] <= '9') ++end;
        const bool decimals = i >= 2 && rest[i - 1] == '.' && rest[i - 2] >= '0' && rest[i - 2] <= '9';
        if (end - i >= 4 && !decimals) found.push_back(rest.substr(i, end - i));
        i = end;
    }
    return found;
}

// Fails the test for each ungrouped number of the text.
inline void expectNumbersGrouped(const std::string& text) {
    for (const std::string& number : ungroupedNumbers(text))
        ADD_FAILURE() << "the number " << number << " is not grouped: " << text;
}

}  // namespace kvr::test
