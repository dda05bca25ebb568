/*
 * Answers squad questions by scanning player names, where an empty name marks a free slot and
 * scratch slot 0 is never read, and sorts slot numbers into line-up ranges.
 */
#include "world/team.h"

#include <algorithm>

namespace kvr {

int lastPlayerSlot(const Ttym& t) {
    for (int i = kSquadSize; i >= 1; --i)
        if (!t.players[i].name.empty()) return i;
    return 0;
}

int firstFreeSlot(const Ttym& t, int first, int last) {
    first = std::max(first, 1);
    // A range outside the squad ends up reversed (31..40 becomes 31..30), so the loop is skipped
    // and 0 returned.
    last = std::min(last, kSquadSize);
    for (int i = first; i <= last; ++i)
        if (t.players[i].name.empty()) return i;
    return 0;
}

int playerCount(const Ttym& t) {
    int n = 0;
    for (int i = 1; i <= kSquadSize; ++i)
        if (!t.players[i].name.empty()) ++n;
    return n;
}

int contiguousSquadSize(const Ttym& t) {
    // The bound comes first: a full squad stops at 31 without reading past the array. Names in
    // slots 1, 2 and 4 give 2, where playerCount gives 3.
    int i = 1;
    while (i <= kSquadSize && !t.players[i].name.empty()) ++i;
    return i - 1;
}

bool isStarterSlot(int slot) {
    return slot >= 1 && slot <= kLastStarterSlot;
}
bool isSubstituteSlot(int slot) {
    return slot >= kFirstSubstituteSlot && slot <= kLastSubstituteSlot;
}
bool isReserveSlot(int slot) {
    return slot >= kFirstReserveSlot && slot <= kSquadSize;
}

}  // namespace kvr
