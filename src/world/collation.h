#pragma once
// Sorting under the Czech collation: "ch" after "h", and č, ř, š, ž letters of their own.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "world/match_record.h"

namespace kvr {

// Czech order, case-sensitive (lower case before upper case of the same letter): <0, 0 or >0.
int compareCollated(std::string_view a, std::string_view b);
// Czech order ignoring letter case (accents still count).
int compareCollatedIgnoreCase(std::string_view a, std::string_view b);

// The primary-strength sort key of a text under the Czech collation (letters and their order only):
// two texts compare as these byte strings compare wherever their letters differ.
std::string primaryCollationKey(std::string_view text);

// Sorts by text + "~" + decimal key under compareCollated.
void sortPairsCollated(std::vector<TsortItem>& items);
// Sorts by the second text + ";" + the first text ignoring case (for TsortItemStr the first text
// is `key`, the second `text`) and writes back only the first texts in that order; the second texts
// keep their old places.
void sortPairsByKey(std::vector<TsortItemStr>& items);

}  // namespace kvr
