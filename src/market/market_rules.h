#pragma once
// The rules every part of the market shares: whether a player may be drawn into a new deal, the
// multiplier that turns his value into his club's asking price, and the one report of a transfer.
#include <cstdint>

#include "world/world_state.h"

namespace kvr {

// The player of that squad slot of that league slot is in no negotiation of the league, not on the
// market list, no youth player and not on loan. Names compare whole and exactly, whatever club.
bool isPlayerFreeForDeal(const World& w, int32_t teamSlot, int32_t playerSlot);
// A price p varied by the club id n by -10..+10 percent (n mod 21 - 10), rounded; at least 10,000
// cut down to whole thousands.
int32_t jitterPrice(int32_t n, int32_t p);

// The asking price multiplier of the player of `club` (his current club): the larger of the age
// and key-player factors times 1.05, or the veteran factor alone. Leaves the reason in
// w.negotiation.priceReason.
long double transferPriceFactor(World& w, const Ttym& club, int32_t playerSlot);

// A completed transfer of `player` from `from` to `to` for `fee` (0 an exchange): the day's list,
// both clubs' season lists and the news.
void reportTransfer(World& w, const Thrac& player, const Ttym& from, const Ttym& to, int32_t fee);

}  // namespace kvr
