#pragma once
// The catalogue of players that clubs of every league offer to each other: each club offers at
// most one player, filed by position in four lists sorted by skill; a buyer looks for its weakest
// line and takes one affordable offered player of a compatible confederation just above its level.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "world/world_state.h"

namespace kvr {

struct TTargetRow {
    int32_t skill = 0;   // FS + TS; the sort and search key
    int32_t teamId = 0;  // the offering club; 0 once the row has been taken
    Text<40> player;     // stored name
    int32_t region = 0;  // confederation index of the offering club's country
    int32_t price = 0;
    int32_t level = 0;  // league level of the offering club
};
using TTargetArray = std::vector<TTargetRow>;

// A random player of `club` it may let go (an empty record when none): the club has at least 21
// players and a free sale slot 10, keeps enough reserves of his position, and he is no youth or
// loaned player, moved no earlier this season and is not in `negotiations` (name + club key).
void pickTransferTarget(const Ttym& club, const std::unordered_set<std::string>& negotiations, Thrac& out);
// The two halves of the pick: the slots it chooses among (their count), and the draw among them
// (nullptr for none), so a club's slots can be kept while its squad does not change.
int32_t transferCandidates(const Ttym& club, const std::unordered_set<std::string>& negotiations,
                           int8_t (&slots)[kSquadSize]);
const Thrac* drawTransferTarget(const Ttym& club, const int8_t* slots, int32_t count);

// Highest skill first.
void sortTargets(TTargetArray& list);
// Some row of a list sorted by sortTargets whose skill lies in low..high; -1 when none.
int32_t findTargetInRange(const TTargetArray& list, int32_t low, int32_t high);

bool regionsCompatible(int32_t level, std::string_view buyerRegion, std::string_view targetRegion,
                       std::string_view buyerCountry);
bool isTargetCandidate(const World& w, const TTargetRow& row, int32_t buyerTeamId, int32_t buyerRegion,
                       int64_t money, int32_t level, std::string_view buyerCountry);
// The index of a random candidate row within the window just above the strength cap / 11; a row of
// the user's club is taken at once while w.userPlayerTargetPending is set (and clears it).
int32_t chooseTarget(World& w, const TTargetArray& list, int32_t buyerTeamId, int32_t buyerRegion,
                     int32_t level, int32_t strengthCap, int64_t money, std::string_view buyerCountry);

// 0 goalkeeper, 1 defence, 2 midfield, 3 attack: the line of the weakest players; the later line
// wins a tie, a line without players among the starters is never chosen, and a club with more
// than two goalkeepers never names its goalkeeper.
int32_t weakestLine(const Ttym& club);

}  // namespace kvr
