#pragma once
// Buyers from outside the user's league for the players listed in it: weak listed players go down
// to the league below (or the country's regional teams), strong ones up to a league above (or, in a
// top league, to another top league). A bid at the asking price waits for the seller's answer.
#include "market/club_planner.h"

namespace kvr {

// A candidate's listing gets the bidder (a club key or a regional team's name) and state 2.
void attachOutsideBid(World& w, const DealCandidate& c, const std::string& bidder, const std::string& league,
                      bool& offeredToUser);

// One to three bids from below on listings with a skill average up to the weakest club's.
void bidsFromBelow(World& w, PlannerState& st, bool& offeredToUser);
// One bid from above on a listing with a skill average of at least 47, 42 or 36 by the league's
// level.
void bidsFromAbove(World& w, PlannerState& st, bool& offeredToUser);

}  // namespace kvr
