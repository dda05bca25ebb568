#pragma once
// Sorting under the Czech collation: "ch" after "h", and č, ř, š, ž letters of their own.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kvr {

// An Integer carried along with the text it is sorted by.
struct TsortItem {
    int32_t key = 0;
    std::string text;
};

// Two texts: the first is the payload, the second the sort key.
struct TsortItemStr {
    std::string first;
    std::string second;
};

// Czech order, case-sensitive (lower case before upper case of the same letter): <0, 0 or >0.
int compareCollated(std::string_view a, std::string_view b);
// Czech order ignoring letter case (accents still count).
int compareCollatedIgnoreCase(std::string_view a, std::string_view b);

// Sorts by text + "~" + decimal key under compareCollated.
void sortPairsCollated(std::vector<TsortItem>& items);
// Sorts by second + ";" + first ignoring case and writes back only the first texts in that order;
// the second texts keep their old places.
void sortPairsByKey(std::vector<TsortItemStr>& items);

}  // namespace kvr
