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

// A team's place in the league's table after each round played so far, as the league's saved rounds
// give them: the table as the draw laid it out (the entered teams in reverse order), each round's
// results added and the table sorted at its end as play sorts it. Empty for a team outside the league.
std::vector<uint8_t> leaguePlacesAfterRounds(const TCup& league, int32_t teamId);
// The user's places so far (the season's course in the league, `Tsezona.positionHistory`); none for
// a national coach.
std::vector<uint8_t> userLeaguePlaces(const World& w);

}  // namespace kvr
