#pragma once
// Clubs all over the world buy players from one another once per league day: every club offers one
// player, and the clubs that play furthest below their traditional strength buy first, one player
// of their weakest line each. A deal between two clubs outside the user's league happens at once;
// one that involves a club of his league opens a negotiation.
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "market/transfer_targets.h"
#include "world/world_state.h"

namespace kvr {

// One club of the buyer list: its team id and its sort value (strength - origin + 1100, 9999 for
// the user's club).
struct BuyerEntry {
    int32_t teamId = 0;
    int32_t sortValue = 0;
    bool present = false;  // the club stands in a league's table
};

// The players that may not be offered: everyone under negotiation in the user's league, on the
// market list, or on loan at a club of his league from outside, as stored name + club key.
std::unordered_set<std::string> blockedTransferPlayers(const World& w);

// Squad slot 1 a goalkeeper; along 2..11 "B" then "O", "Z", "U" in this order; the bench
// "B", "O", "Z", "Z", "U".
bool squadOrderValid(const Ttym& team);

// The buyers in walking order: the lowest sort value first, equal values by the decimal text of the
// team id (the order of their zero-padded texts under the collation).
void sortBuyers(std::vector<BuyerEntry>& buyers);

// The fee of a transfer between two clubs outside the user's league.
int32_t worldTransferFee(World& w, const Ttym& seller, int32_t playerSlot, int32_t sellerLevel,
                         int32_t buyerLevel);
// The price a club from outside bids for a player of a club of the user's league.
int32_t outsideBidPrice(World& w, const Ttym& seller, int32_t playerSlot, int32_t buyerLevel);

// The seller's squad after slot s lost its player: the first bench or reserve player of his position
// takes the place, the next reserve of it fills the bench, and the squad closes its last gap.
void repairSquadAfterSale(Ttym& team, int32_t soldSlot, int32_t soldPositionIndex);

// The section itself (planning pass "o", the league's last club).
void runWorldTransfers(World& w);

}  // namespace kvr
