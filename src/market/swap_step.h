#pragma once
// One step of a player swap: the partner club answers the offer, then both players decide and
// agree their contracts (each through the purchase step), then the swap is confirmed, paid and
// carried out.
#include <cstdint>

#include "world/world_state.h"

namespace kvr {

// Advances swap slot `slot` (1..5) of the owner in league slot `team` by at most one state. The
// scratch team and both clubs' purchase slots 0 are empty afterwards.
void stepSwapNegotiation(World& w, int32_t team, int32_t slot);

}  // namespace kvr
