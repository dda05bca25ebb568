#pragma once
// Temporary squad members who run out during the season: players on loan (within the user's
// league, or from a club outside it) and youth players on trial. Both work on the active slots
// 1..N of the user's league.
#include <cstdint>

#include "world/world_state.h"

namespace kvr {

// Counts every loan down by one league match and sends back each player whose loan is over.
void endLoans(World& w);
// Gives a loaned player's record back to his lender: a club outside the league (by key, stored
// back) or the league club of minus his value, which gets his record with its own contract and the
// whole salary again. False when the league lender no longer holds him.
bool returnToLender(World& w, const Ttym& borrower, const Thrac& player);
// Counts the youth trials of one club down and ends those that are over: the user's youths leave,
// a computer club keeps a youth it cannot replace as a regular player.
void endYouthTrials(World& w, int32_t teamSlot);
// The youth in that squad slot ends his trial now: counter 0, or any counter below 50 at the last
// league round or on the day before the last day.
bool youthTrialEnds(const World& w, int32_t teamSlot, int32_t playerSlot);

}  // namespace kvr
