#pragma once
// The shuffles of the draw (TCup::drawStage and TCup::shuffleStageTeams live with the competition).
#include <cstdint>

#include "world/records.h"

namespace kvr {

// Draws before giving up a pairing condition or a country protection.
inline constexpr int32_t kDrawRetryBudget = 500;

// A random permutation of `count` entries from `start` (each swaps with a random one of the range).
void shuffleRange(TIntegerArray& values, int32_t start, int32_t count);
// shuffleRange on every pot of `potSize` entries, the last pot shorter when the length is no multiple.
void shufflePots(TIntegerArray& values, int32_t potSize);

}  // namespace kvr
