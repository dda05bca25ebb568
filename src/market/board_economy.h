#pragma once
// The board's money and the players' salaries of a club of the user's league: income six times a
// season, measured against the position the board predicted, and salaries twelve times.
#include <cstdint>

#include "world/world_state.h"

namespace kvr {

// The board's income of one point for the club of league slot `team` (1..N): twice the salaries of
// its regular players, scaled by how it stands against the prediction and by its position, 80 % of
// it paid. Returns the amount.
int64_t payBoardIncome(World& w, int32_t team);
// Every club's predicted position becomes its place by the skills of its eleven, strongest first
// (equal sums keep their slot order).
void renewBoardPredictions(World& w);
// The month's salaries of the club: every squad slot's salary. Returns the sum paid.
int64_t paySalaries(World& w, int32_t team);

// The section of a planning pass in mode "t": the income points and salary points that fall on the
// rounds played; after club 1's income the predictions are renewed.
void runBoardEconomy(World& w, int32_t team);

}  // namespace kvr
