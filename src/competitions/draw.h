#pragma once
// The shuffles of the draw (TCup::drawStage and TCup::shuffleStageTeams live with the competition).
#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include "world/records.h"

namespace kvr {

// Draws before giving up a pairing condition or a country protection.
inline constexpr int32_t kDrawRetryBudget = 500;

// A random permutation of `count` entries from `start` (each swaps with a random one of the range).
void shuffleRange(TIntegerArray& values, int32_t start, int32_t count);
// shuffleRange on every pot of `potSize` entries, the last pot shorter when the length is no multiple.
void shufflePots(TIntegerArray& values, int32_t potSize);

// Whether the knock-out draw may pair two entered teams: of one entry path; after a stage of several
// groups (separateGroups) not of one group; with group winners and runners-up entered (twoPlaces)
// not of one place.
bool mayPairInDraw(const TTeamAndPath& a, const TTeamAndPath& b, bool separateGroups, bool twoPlaces);
// The teams of a knock-out stage counted by entry path.
std::map<int32_t, int32_t> teamsPerPath(const TTeamAndPathArray& teams);
// The first path whose teams the knock-out draw cannot pair, an odd number of them: {path, teams};
// nullopt when every path pairs.
std::optional<std::pair<int32_t, int32_t>> unpairedPath(const std::map<int32_t, int32_t>& teamsPerPath);

}  // namespace kvr
