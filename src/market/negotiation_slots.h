#pragma once
// The negotiation slots of a team: purchases and sales 1..10 (0 is a scratch slot used inside one
// step), swaps 1..5, each list kept packed. The writers below are the only ways the screens open,
// change or cancel a negotiation; the step routines advance them.
#include <cstdint>
#include <string>

#include "world/world_state.h"

namespace kvr {

// --- The lists ---

// The first slot 1..10 (swaps 1..5) whose state is 0; 0 when none is free.
int32_t firstFreePurchaseSlot(const Ttym& team);
int32_t firstFreeSaleSlot(const Ttym& team);
int32_t firstFreeSwapSlot(const Ttym& team);

// Ends the negotiation of slot i: slot 0 is only cleared; slots 1..10 (1..5) are packed, the later
// ones moving one place forward and the last becoming empty.
void removePurchaseSlot(Ttym& team, int32_t slot);
void removeSaleSlot(Ttym& team, int32_t slot);
void removeSwapSlot(Ttym& team, int32_t slot);

// A bid that ends without a transfer: an unsolicited bid ("*") disappears, any other returns the
// player to the listing (state 1, bidder and terms cleared, player and price kept).
void returnSaleToListing(SaleSlot& slot);
void endSaleTalks(Ttym& team, int32_t slot);

bool hasMarketMark(const Text<6>& league);  // the code carries "*"
std::string withoutMarketMark(const Text<6>& league);

// --- Opening negotiations (the user's writers below and the computer clubs' planning) ---

// Files a negotiation in the team's first free slot with every other field empty; returns the
// slot, 0 when the list is full.
int32_t openPurchase(Ttym& buyer, const std::string& sellerKey, const std::string& leagueCode,
                     const std::string& playerName, int32_t price, int8_t state = 1);
int32_t openSale(Ttym& seller, const std::string& playerName, int32_t price);
int32_t openSwap(Ttym& owner, const std::string& partnerKey, const std::string& partnerLeague,
                 const std::string& ownPlayer, const std::string& partnerPlayer, int32_t ownerPays,
                 int32_t partnerPays);
// A club bids the asking price for a listed player: state 2 with the bidder's key (a regional
// team's name) and league code ("rtymy" for a regional team, "*" after an unsolicited bid's code).
void placeBid(SaleSlot& listing, const std::string& bidder, const std::string& bidderLeague);

// --- Writers for the screens (each returns a refusal text, or empty when the slot was filed) ---

// The user's offer of `amount` for a player of another club.
std::string checkUserPurchase(const World& w);
std::string fileUserPurchase(World& w, const std::string& sellerKey, const std::string& leagueCode,
                             const std::string& playerName, int32_t amount);
// The user's purchase of market-list entry 1..25 at its price; the entry leaves the list.
std::string fileUserMarketPurchase(World& w, int32_t entry);
void removeMarketEntry(World& w, int32_t entry);
// The user lists one of his players at `price`.
std::string checkUserListing(const World& w);
std::string fileUserListing(World& w, const std::string& playerName, int32_t price);
// The user offers his player plus `ownerPays` for a player of another club.
std::string checkUserSwap(const World& w);
std::string fileUserSwap(World& w, const std::string& partnerKey, const std::string& partnerLeague,
                         const std::string& ownPlayer, const std::string& partnerPlayer, int32_t ownerPays);
// The user bids the asking price for a player listed by the club of league slot `sellerSlot`;
// false when that slot is no bare listing of another club.
bool bidOnListing(World& w, int32_t sellerSlot, int32_t saleSlot);

// The same writers on a copy the screens edit (the card's team, written back when the team screen
// closes): the user's own club for a listing, the seller for a bid.
std::string checkUserListing(const Ttym& user);
std::string fileUserListing(Ttym& user, const std::string& playerName, int32_t price);
// False when that slot is no bare listing.
bool bidOnListing(Ttym& seller, int32_t saleSlot, const std::string& bidderKey,
                  const std::string& bidderLeague);

// --- Cancellations from the transfers overview ---

// A purchase of `team` (the user's, or one whose seller is the user) ends.
void cancelPurchase(Ttym& team, int32_t slot);
// An own sale slot: a bare listing or an unsolicited bid is removed, other talks go back to the
// listing.
void cancelSale(Ttym& team, int32_t slot);
// Talks of the user with another club about that club's listed player go back to the listing.
void cancelBidOnListing(Ttym& seller, int32_t slot);
void cancelSwap(Ttym& team, int32_t slot);

}  // namespace kvr
