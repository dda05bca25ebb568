#pragma once
// Points spread over the league season (board income, salaries, the market list and the clubs'
// planning), and the league's rounds as the market reads them.
#include <cstdint>

#include "world/world_state.h"

namespace kvr {

// The round of the k-th of n points in a season of R rounds: ceil(k × D) with D = R / n held as a
// double and the product taken exactly, so that where k × R is a multiple of n and D is not exact
// the point falls one round later (R = 34, n = 12, k = 6 gives 18).
int32_t schedulePoint(int32_t k, int32_t rounds, int32_t points);
// How many of the points k = 1..lastK fall on `played` (two when a short season puts two on one
// round); 0 for a season without rounds.
int32_t pointsOnRound(int32_t played, int32_t rounds, int32_t points, int32_t lastK);

// R: the rounds of the league competition's first stage; 0 without a league competition.
int32_t leagueStageRounds(const World& w);
// The round to be played next (1-based), the round count + 1 once the league is over, 0 without a
// league competition (the registry's current league round).
int32_t leagueRoundNow(const World& w);
// The rounds of the user's league table (its round count).
int32_t leagueRoundsInSeason(const World& w);
// The number of the league round played last.
inline int32_t leagueRoundsPlayed(const World& w) {
    return leagueRoundNow(w) - 1;
}
// The league season is over: no planning, no listing clean-up and no trading between clubs.
inline bool leagueSeasonOver(const World& w) {
    return leagueRoundsInSeason(w) < leagueRoundNow(w);
}

}  // namespace kvr
