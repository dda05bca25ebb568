#pragma once
// The work after each round of the user's league: loans and youth trials that run out, the
// players' scheduled skill changes in every league, the market's close and the prize money after
// the last round, training injuries, values moving toward a higher league's level, and the
// league's table and best players in the season's history.
#include <cstdint>
#include <vector>

#include "world/world_state.h"

namespace kvr {

// Today is a league day ("l") whose round has just been played.
void processLeagueRound(World& w);

// The season's history takes the league's table and its five best scorers and graded players, as
// they stand after the day's round.
void copyLeagueToHistory(const World& w, Tsezona& season);

// The user's place in the league table after each round played so far, as the rounds' results give
// it from the draw's order, sorted at each round's end as play sorts it; none for a national coach.
// The season's course in the league (`Tsezona.positionHistory`).
std::vector<uint8_t> userLeaguePlaces(const World& w);

}  // namespace kvr
