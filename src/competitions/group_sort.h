#pragma once
// The sort of a group table at a round's end, for the tables play keeps and those a check replays.
#include <vector>

#include "world/competition.h"

namespace kvr {

// Bubbles each row below one that ranks above it (compareGroupRows): rows the comparison holds equal
// keep their order, so a tie stays as the rounds before it left it.
void sortGroupRows(std::vector<TGroupRow>& rows);

}  // namespace kvr
