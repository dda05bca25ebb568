/*
 * Manages the purchase, sale and swap slots of a team, from opening a negotiation to cancelling
 * it. A slot with state 0 is free. New deals go into the first free slot and removals close the
 * gap, so the used slots stay together at the front and a filled last slot means the list is full.
 * The user's writers return an empty string on success and otherwise a sentence to show him. Slots
 * passed out of range raise an error instead.
 */
#include "market/negotiation_slots.h"

#include "core/error.h"

namespace kvr {

namespace {

template <typename Slot, size_t N>
int32_t firstFree(const std::array<Slot, N>& slots) {
    // Slot 0 is never handed out, which leaves 0 free to mean that the list is full.
    for (size_t i = 1; i < N; ++i)
        if (slots[i].state == 0) return int32_t(i);
    return 0;
}

template <typename Slot, size_t N>
void removeAt(std::array<Slot, N>& slots, int32_t slot) {
    if (slot < 0 || size_t(slot) >= N) raise("Range check error");
    slots[size_t(slot)] = Slot{};
    // Slot 0 lies outside the list, so it is cleared without moving the others.
    if (slot == 0) return;
    // Removing slot 2 of 5 moves 3..5 into 2..4 and empties 5. The same number then holds the next
    // deal, so a loop that removes while counting up must look at that slot again.
    for (size_t i = size_t(slot); i + 1 < N; ++i) slots[i] = slots[i + 1];
    slots[N - 1] = Slot{};
}

size_t userSlot(const World& w) {
    if (w.userTeamSlot < 1 || w.userTeamSlot > 25) raise("Trenér právě nevede žádný tým.");
    return size_t(w.userTeamSlot);
}
Ttym& userTeam(World& w) {
    return w.leagueTeams[userSlot(w)];
}
const Ttym& userTeam(const World& w) {
    return w.leagueTeams[userSlot(w)];
}

constexpr const char* kTenPurchases = "Můžete najednou nakupovat jen deset hráčů.";
constexpr const char* kTenSales = "Dohromady můžete mít pouze 10 jednání o prodeji a hráčů na trhu.";
constexpr const char* kEightListings = "Na trhu můžete nabízet pouze 8 hráčů.";
constexpr const char* kFiveSwaps = "Můžete najednou vyměňovat jen pět hráčů.";

}  // namespace

int32_t firstFreePurchaseSlot(const Ttym& team) {
    return firstFree(team.purchases);
}
int32_t firstFreeSaleSlot(const Ttym& team) {
    return firstFree(team.sales);
}
int32_t firstFreeSwapSlot(const Ttym& team) {
    return firstFree(team.swaps);
}

void removePurchaseSlot(Ttym& team, int32_t slot) {
    removeAt(team.purchases, slot);
}
void removeSaleSlot(Ttym& team, int32_t slot) {
    removeAt(team.sales, slot);
}
void removeSwapSlot(Ttym& team, int32_t slot) {
    removeAt(team.swaps, slot);
}

bool hasMarketMark(const Text<6>& league) {
    return league.str().find('*') != std::string::npos;
}

std::string withoutMarketMark(const Text<6>& league) {
    std::string s = league.str();
    std::erase(s, '*');
    return s;
}

// The player and his price stay, everything about the bidder goes. With club and league empty and
// state 1, the listing can take a new bid.
void returnSaleToListing(SaleSlot& slot) {
    slot.state = 1;
    slot.club.clear();
    slot.league.clear();
    slot.waited = 0;
    slot.contractYears = 0;
    slot.contractSalary = 0;
}

void endSaleTalks(Ttym& team, int32_t slot) {
    if (slot < 0 || slot > kSaleSlots) raise("Range check error");
    // A marked sale did not come from a listing, so nothing remains once the talks end. An
    // unmarked one returns to the market.
    if (hasMarketMark(team.sales[size_t(slot)].league))
        removeSaleSlot(team, slot);
    else
        returnSaleToListing(team.sales[size_t(slot)]);
}

// --- Opening negotiations ---

int32_t openPurchase(Ttym& buyer, const std::string& sellerKey, const std::string& leagueCode,
                     const std::string& playerName, int32_t price, int8_t state) {
    const int32_t i = firstFreePurchaseSlot(buyer);
    if (i == 0) return 0;
    PurchaseSlot& p = buyer.purchases[size_t(i)];
    // Resets the whole slot, so nothing from an earlier deal shows through in fields not set
    // below. The given state must not be 0, or the slot would still count as free.
    p = PurchaseSlot{};
    p.club = sellerKey;
    p.league = leagueCode;
    p.price = price;
    p.player = playerName;
    p.state = state;
    return i;
}

int32_t openSale(Ttym& seller, const std::string& playerName, int32_t price) {
    const int32_t i = firstFreeSaleSlot(seller);
    if (i == 0) return 0;
    SaleSlot& s = seller.sales[size_t(i)];
    s = SaleSlot{};
    s.player = playerName;
    s.price = price;
    // Club and league stay empty, which is how bidOnListing recognises a listing nobody has bid
    // on.
    s.state = 1;
    return i;
}

// The swap is stored with the owner's team alone; the partner's side is found by searching the
// other clubs' slots. Returns 0 and changes nothing when no slot is free.
int32_t openSwap(Ttym& owner, const std::string& partnerKey, const std::string& partnerLeague,
                 const std::string& ownPlayer, const std::string& partnerPlayer, int32_t ownerPays,
                 int32_t partnerPays) {
    const int32_t i = firstFreeSwapSlot(owner);
    if (i == 0) return 0;
    SwapSlot& s = owner.swaps[size_t(i)];
    s = SwapSlot{};
    s.club = partnerKey;
    s.league = partnerLeague;
    s.ownerPays = ownerPays;
    s.partnerPays = partnerPays;
    s.ownPlayer = ownPlayer;
    s.partnerPlayer = partnerPlayer;
    s.state = 1;
    return i;
}

// Overwrites any earlier bidder without asking; bidOnListing makes the checks first.
void placeBid(SaleSlot& listing, const std::string& bidder, const std::string& bidderLeague) {
    listing.club = bidder;
    listing.league = bidderLeague;
    listing.state = 2;
}

// --- Writers for the screens ---

std::string checkUserPurchase(const World& w) {
    // Looking at the last slot is enough as long as the slots are packed.
    return userTeam(w).purchases[kPurchaseSlots].state != 0 ? kTenPurchases : "";
}

std::string fileUserPurchase(World& w, const std::string& sellerKey, const std::string& leagueCode,
                             const std::string& playerName, int32_t amount) {
    if (std::string refusal = checkUserPurchase(w); !refusal.empty()) return refusal;
    return openPurchase(userTeam(w), sellerKey, leagueCode, playerName, amount) ? "" : kTenPurchases;
}

void removeMarketEntry(World& w, int32_t entry) {
    removeAt(w.marketList, entry);
}

std::string fileUserMarketPurchase(World& w, int32_t entry) {
    if (entry < 1 || size_t(entry) >= w.marketList.size()) raise("Range check error");
    const MarketEntry e = w.marketList[size_t(entry)];
    if (e.league < 1 || size_t(e.league) >= w.leagues.size()) raise("Range check error");
    const Tliga& league = w.leagues[size_t(e.league)];
    if (e.row < 1 || size_t(e.row) >= league.clubs.size()) raise("Range check error");
    // A five-letter code has no room for the mark; such a purchase is asked like any other.
    const std::string refusal = fileUserPurchase(w, league.clubs[size_t(e.row)].key.str(), league.code + "*",
                                                 e.player.str(), e.price);
    // Removed only once the purchase is filed, so a refusal leaves the player on the market. Later
    // entries move up by one.
    if (refusal.empty()) removeMarketEntry(w, entry);
    return refusal;
}

std::string checkUserListing(const World& w) {
    return checkUserListing(userTeam(w));
}

std::string checkUserListing(const Ttym& user) {
    // Two limits apply. Five listings and five marked talks fill all ten slots; eight listings and
    // one marked talk leave a slot free, but a ninth listing is still refused.
    if (user.sales[kSaleSlots].state != 0) return kTenSales;
    int32_t listed = 0;
    for (int i = 1; i <= kSaleSlots; ++i)
        if (user.sales[size_t(i)].state != 0 && !hasMarketMark(user.sales[size_t(i)].league)) ++listed;
    return listed >= 8 ? kEightListings : "";
}

std::string fileUserListing(World& w, const std::string& playerName, int32_t price) {
    return fileUserListing(userTeam(w), playerName, price);
}

std::string fileUserListing(Ttym& user, const std::string& playerName, int32_t price) {
    if (std::string refusal = checkUserListing(user); !refusal.empty()) return refusal;
    return openSale(user, playerName, price) ? "" : kTenSales;
}

std::string checkUserSwap(const World& w) {
    return userTeam(w).swaps[kSwapSlots].state != 0 ? kFiveSwaps : "";
}

std::string fileUserSwap(World& w, const std::string& partnerKey, const std::string& partnerLeague,
                         const std::string& ownPlayer, const std::string& partnerPlayer, int32_t ownerPays) {
    if (std::string refusal = checkUserSwap(w); !refusal.empty()) return refusal;
    // The user's side is the owner and pays the extra amount; the partner's payment is 0.
    return openSwap(userTeam(w), partnerKey, partnerLeague, ownPlayer, partnerPlayer, ownerPays, 0)
               ? ""
               : kFiveSwaps;
}

bool bidOnListing(World& w, int32_t sellerSlot, int32_t saleSlot) {
    if (sellerSlot < 1 || sellerSlot > 24 || saleSlot < 1 || saleSlot > kSaleSlots)
        raise("Range check error");
    // The user cannot bid on his own listing; that returns false, while numbers out of range
    // raise.
    if (sellerSlot == w.userTeamSlot) return false;
    return bidOnListing(w.leagueTeams[size_t(sellerSlot)], saleSlot, userTeam(w).key.str(),
                        w.currentLeague.code.str());
}

bool bidOnListing(Ttym& seller, int32_t saleSlot, const std::string& bidderKey,
                  const std::string& bidderLeague) {
    if (saleSlot < 1 || saleSlot > kSaleSlots) raise("Range check error");
    SaleSlot& s = seller.sales[size_t(saleSlot)];
    // The first bidder holds the listing until his talks end; a later bid returns false and
    // changes nothing.
    if (s.state != 1 || !s.club.empty()) return false;
    placeBid(s, bidderKey, bidderLeague);
    return true;
}

// --- Cancellations ---

void cancelPurchase(Ttym& team, int32_t slot) {
    removePurchaseSlot(team, slot);
}

void cancelSale(Ttym& team, int32_t slot) {
    if (slot < 1 || slot > kSaleSlots) raise("Range check error");
    // Cancelling a listing with a bidder ends just the talks and leaves the player on the market;
    // a second cancel, now without a bidder, takes him off. A marked sale goes at once.
    if (team.sales[size_t(slot)].club.empty())
        removeSaleSlot(team, slot);
    else
        endSaleTalks(team, slot);
}

void cancelBidOnListing(Ttym& seller, int32_t slot) {
    if (slot < 1 || slot > kSaleSlots) raise("Range check error");
    // The bidder withdraws, so the seller's slot is kept and his other slots keep their numbers.
    returnSaleToListing(seller.sales[size_t(slot)]);
}

void cancelSwap(Ttym& team, int32_t slot) {
    removeSwapSlot(team, slot);
}

}  // namespace kvr
