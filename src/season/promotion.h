#pragma once
// Promotion and relegation at the season's end: every lower division exchanges its promoted clubs
// with the relegated clubs of the division above; the user's team (and with it the active league)
// moves when it goes up or down; clubs entering the user's league are set up afresh; then every
// league's club table and the team-to-league index are brought up to date.
#include <cstdint>
#include <string>
#include <vector>

#include "world/world_state.h"

namespace kvr {

// The lower league each relegated club of a league that relegates into several goes to, as the
// country's levels file prefers them (league i's relegationAssignments).
void assignRelegationTargets(World& w, int32_t leagueIndex);

// The exchange between lower league `lower` (of division `division`) and the league it promotes
// into. As many clubs go each way as both sides supply, so both keep their club counts.
void promoteAndRelegate(World& w, int32_t lower, int32_t division);

// Every league: the relegation targets, then the exchanges.
void promoteAndRelegateAll(World& w);

// The user's league's club table from its slots, then every league's rows (strength, team id,
// country) and the team-to-league index.
void refreshLeagueTables(World& w);

// The set-up of a team entering the user's league from the store: normal style, a starting
// balance, fresh contracts, wages and forms at the league's level.
void setUpEnteringTeam(World& w, Ttym& team);

}  // namespace kvr
