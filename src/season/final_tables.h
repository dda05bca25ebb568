#pragma once
// The final tables of the season: the user's league as it was played, every other league by its
// clubs' strength and a small draw; then every league's club table (and the user's league's team
// slots) put into final order.
#include <cstdint>
#include <vector>

#include "world/world_state.h"

namespace kvr {

// The exchange sort of the final tables: n passes, each exchanging neighbours whenever the later
// score is at least the earlier one, so ties come out in a fixed order. Returns the indexes of
// `scores` best first.
std::vector<int32_t> exchangeSortOrder(const std::vector<int32_t>& scores);

// Fills w.finalTables for every real league (one draw per club of a league not played).
void buildFinalTables(World& w);
// Row k of every league's club table becomes the club of final place k; in the user's league the
// slots follow, and userTeamSlot follows the user's team.
void putLeaguesInFinalOrder(World& w);

}  // namespace kvr
