#pragma once
// The swap offers of a computer club in the second planning pass: under "vl" one of its most
// valuable outfield players for a cheaper one of another computer club plus money; under "vh" a
// weak reserve of its weakest line plus money for a better player (the user's club may be asked).
#include "market/club_planner.h"

namespace kvr {

void offerSwapForCheaper(World& w, PlannerState& st);
void offerSwapForBetter(World& w, PlannerState& st, bool& offeredToUser);

}  // namespace kvr
