#pragma once
// The sale listings of a computer club in the first planning pass: under "pl" one to three of its
// five best players, under "ph" one or two of its weaker regulars (sparing the three weakest).
#include "market/club_planner.h"

namespace kvr {

// The player of squad slot j may be listed: no outside loan, a regular, not moved this season,
// free for a deal, and of a position that is not short.
bool eligibleForListing(const World& w, const PlannerState& st, int32_t j);
// Lists the player at his asking price at his own level in the first free sale slot.
void listPlayer(World& w, const PlannerState& st, int32_t j);
// The listings of "pl" or "ph" in the act's strategy.
void listPlayersForSale(World& w, PlannerState& st);

}  // namespace kvr
