#pragma once
// The purchase offers of a computer club in the second planning pass: the position of its weakest
// line and a window of skill it can afford, then a bid on a player listed in its league or an offer
// for a player of its league, of a same-level league its confederation may buy from, or of a
// league one level up.
#include <array>

#include "market/club_planner.h"

namespace kvr {

// Averages of the regular players of slots 1..16 (no outside loans) by line: defence, midfield,
// attack; 0 for a line without players.
std::array<double, 3> lineAverages(const Ttym& team);
// "Z" when the defence is at least as good as the midfield, else "O"; "U" when the attack is below
// both.
std::string targetPositionOf(const std::array<double, 3>& averages);

// The window of "kl" (from the team average up) or "kh" (from two below): the ceiling is the best
// skill the club can afford, at most A + 2; A + 2 when it can afford none.
void setPurchaseWindow(World& w, PlannerState& st, bool belowAverage);
// The player fits the window: his skill average within it and the target position.
bool fitsWindow(const PlannerState& st, const Thrac& p);
// One purchase attempt of the act.
void makePurchaseOffer(World& w, PlannerState& st, bool& offeredToUser);

}  // namespace kvr
