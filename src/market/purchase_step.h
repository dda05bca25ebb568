#pragma once
// One step of a purchase negotiation: the selling club answers the offer (with a counter-offer to
// the user), the player decides and agrees his contract, and the transfer is confirmed, checked and
// carried out. Every purchase runs through it: the user's, the computer clubs', offers for the
// user's players, and the mirrored sales and swaps in the scratch purchase slot 0.
#include <cstdint>

#include "world/world_state.h"

namespace kvr {

// Advances purchase slot `slot` (0..10) of league slot `team` (0..25) by at most one state. In
// slot 0 an executed transfer leaves state 5 for the caller; everywhere else an ended negotiation
// is cleared and the list packed. w.workTeam is empty afterwards.
void stepPurchaseNegotiation(World& w, int32_t team, int32_t slot);

}  // namespace kvr
