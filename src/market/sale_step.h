#pragma once
// One step of a sale for which a club has bid: the sale is mirrored into the bidder's scratch
// purchase slot 0, the purchase step runs on it, and its outcome is carried back into the sale slot.
#include <cstdint>

#include "world/world_state.h"

namespace kvr {

// Advances sale slot `slot` (0..10) of league slot `team` (0..25) when it is in state 2, 3 or 4.
// The bidder's purchase slot 0 and the scratch team are empty afterwards.
void stepSaleSlot(World& w, int32_t team, int32_t slot);

}  // namespace kvr
