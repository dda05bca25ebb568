/*
 * Fills the purchase, sale and swap lists of single clubs by hand or through the user-facing
 * calls, then checks what removing, ending and cancelling leave behind. Entry 0 of a list is
 * scratch space, so real negotiations start at index 1 and stay packed from there. The first two
 * tests work on a bare Ttym; the others share the market world, where club 1 is the user. In sale
 * slots, state 1 is a bare listing and higher states are bids or talks; a star after the league
 * code marks a bid nobody asked for.
 */
#include "market/negotiation_slots.h"

#include <gtest/gtest.h>

#include "market_fixture.h"

namespace kvr {
namespace {

using test::buildMarketWorld;
using test::club;

// Index 0 is included, so positions in the result equal slot numbers and the scratch slot can be
// checked together with the real ones.
std::vector<std::string> purchasePlayers(const Ttym& t) {
    std::vector<std::string> names;
    for (const PurchaseSlot& p : t.purchases) names.push_back(p.player.str());
    return names;
}

TEST(NegotiationSlots, EndingANegotiationPacksTheList) {
    Ttym t;
    for (int i = 1; i <= 5; ++i) {
        t.purchases[size_t(i)].player = "P" + std::to_string(i);
        t.purchases[size_t(i)].state = 1;
    }
    t.purchases[0].player = "scratch";
    t.purchases[0].state = 5;
    // P4 and P5 each move down one place, which leaves slot 5 as the first free one.
    removePurchaseSlot(t, 3);
    EXPECT_EQ(purchasePlayers(t),
              (std::vector<std::string>{"scratch", "P1", "P2", "P4", "P5", "", "", "", "", "", ""}));
    EXPECT_EQ(t.purchases[5].state, 0);
    EXPECT_EQ(firstFreePurchaseSlot(t), 5);
    removePurchaseSlot(t, 0);  // the scratch slot is only cleared
    EXPECT_EQ(purchasePlayers(t)[0], "");
    EXPECT_EQ(purchasePlayers(t)[1], "P1");

    for (int i = 1; i <= 4; ++i) {
        t.swaps[size_t(i)].ownPlayer = "S" + std::to_string(i);
        t.swaps[size_t(i)].state = 1;
        // A nonzero waited lets the check on slot 4 prove that the vacated last slot is cleared
        // and not just given state 0.
        t.swaps[size_t(i)].waited = 1;
    }
    removeSwapSlot(t, 2);
    EXPECT_EQ(t.swaps[2].ownPlayer, "S3");
    EXPECT_EQ(t.swaps[3].ownPlayer, "S4");
    EXPECT_EQ(t.swaps[4].state, 0);
    EXPECT_EQ(t.swaps[4].waited, 0);
    EXPECT_EQ(firstFreeSwapSlot(t), 4);
    // The fifth swap is the last a club can hold, so here removal has no later entry to pull down
    // and must still clear the slot.
    t.swaps[5].state = 1;
    removeSwapSlot(t, 5);
    EXPECT_EQ(t.swaps[5].state, 0);
}

TEST(NegotiationSlots, FailedTalksReturnTheListingOrDropAnUnsolicitedBid) {
    Ttym t;
    auto bid = [&t](int i, const char* league) {
        SaleSlot& s = t.sales[size_t(i)];
        s = {"horni", league, 700'000, 3, "P" + std::to_string(i), 1, 2, 900};
    };
    bid(1, "abc2");
    bid(2, "abc2*");
    bid(3, "rtymy");
    // The star on bid 2 makes it disappear, and P3 slides into slot 2. Bid 1 has no star, so its
    // slot survives as a listing with player and price kept and the bidder's data wiped.
    endSaleTalks(t, 2);
    EXPECT_EQ(t.sales[2].player, "P3");
    endSaleTalks(t, 1);
    const SaleSlot& listed = t.sales[1];
    EXPECT_EQ(listed.state, 1);
    EXPECT_EQ(listed.price, 700'000);
    EXPECT_EQ(listed.player, "P1");
    EXPECT_TRUE(listed.club.empty() && listed.league.empty());
    EXPECT_EQ(listed.waited + listed.contractYears + listed.contractSalary, 0);
}

TEST(NegotiationSlots, UserPurchasesAndTheMarketList) {
    World& w = buildMarketWorld();
    for (int i = 1; i <= 9; ++i)
        EXPECT_EQ(fileUserPurchase(w, "beta", "abc1", "P" + std::to_string(i), i), "");
    EXPECT_EQ(checkUserPurchase(w), "");
    w.marketList[3] = {1, 2, "Z ,Trhu", 450'000};
    w.marketList[4] = {2, 2, "Y ,Trhu", 1};
    // Nine purchases are open, so this one lands in slot 10. The entry taken leaves the market
    // list, and the one behind it moves from 3 to 4's old neighbour place, index 3.
    EXPECT_EQ(fileUserMarketPurchase(w, 3), "");
    const PurchaseSlot& p = club(w, 1).purchases[10];
    EXPECT_EQ(p.club, "dolni");
    EXPECT_EQ(p.league, "abc2*");
    EXPECT_EQ(p.price, 450'000);
    EXPECT_EQ(p.state, 1);
    EXPECT_EQ(w.marketList[3].player, "Y ,Trhu");
    EXPECT_TRUE(w.marketList[4].player.empty());
    EXPECT_EQ(fileUserPurchase(w, "beta", "abc1", "P11", 5), "Můžete najednou nakupovat jen deset hráčů.");
    EXPECT_EQ(fileUserMarketPurchase(w, 3), "Můžete najednou nakupovat jen deset hráčů.");
    EXPECT_EQ(w.marketList[3].player, "Y ,Trhu");  // a refused purchase keeps the entry
}

TEST(NegotiationSlots, UserListingsAndSwaps) {
    World& w = buildMarketWorld();
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(fileUserListing(w, "L" + std::to_string(i), 1000), "");
    EXPECT_EQ(checkUserListing(w), "Na trhu můžete nabízet pouze 8 hráčů.");
    // An unsolicited bid does not count as a listing.
    club(w, 1).sales[3].league = "abc2*";
    EXPECT_EQ(fileUserListing(w, "L9", 1000), "");
    EXPECT_EQ(club(w, 1).sales[9].player, "L9");
    // After L9 there are eight listings and one bid. Turning slot 4 into a bid gives seven and
    // two, so L10 fits and makes eight and two. Both limits are then reached, and the message
    // about the total of ten is the one expected.
    club(w, 1).sales[4].league = "abc2*";
    EXPECT_EQ(fileUserListing(w, "L10", 1000), "");
    EXPECT_EQ(checkUserListing(w), "Dohromady můžete mít pouze 10 jednání o prodeji a hráčů na trhu.");

    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(fileUserSwap(w, "beta", "abc1", "O", "W" + std::to_string(i), 100), "");
    const SwapSlot& s = club(w, 1).swaps[5];
    EXPECT_EQ(s.partnerPlayer, "W5");
    EXPECT_EQ(s.ownerPays, 100);
    EXPECT_EQ(s.partnerPays, 0);
    EXPECT_EQ(s.state, 1);
    EXPECT_EQ(fileUserSwap(w, "beta", "abc1", "O", "W6", 100), "Můžete najednou vyměňovat jen pět hráčů.");
}

TEST(NegotiationSlots, BidsAndCancellationsOfTheTransfersOverview) {
    World& w = buildMarketWorld();
    // The reference stays on slot 1 throughout, so the checks see bidding and cancelling change
    // the listing in place.
    SaleSlot& listing = club(w, 3).sales[1];
    listing = {"", "", 600'000, 1, "Karel ,Gama05", 0, 0, 0};
    EXPECT_FALSE(bidOnListing(w, 1, 1));  // the user's own list
    EXPECT_TRUE(bidOnListing(w, 3, 1));
    EXPECT_EQ(listing.state, 2);
    EXPECT_EQ(listing.club, "alfa");
    EXPECT_EQ(listing.league, "abc1");
    EXPECT_EQ(listing.price, 600'000);
    EXPECT_FALSE(bidOnListing(w, 3, 1));  // already bid for
    cancelBidOnListing(club(w, 3), 1);
    EXPECT_EQ(listing.state, 1);
    EXPECT_TRUE(listing.club.empty());

    Ttym& user = club(w, 1);
    user.sales[1] = {"", "", 100, 1, "A", 0, 0, 0};
    user.sales[2] = {"horni", "abc2*", 200, 2, "B", 0, 0, 0};
    user.sales[3] = {"beta", "abc1", 300, 3, "C", 1, 2, 3};
    // The cancellations run from the highest slot down. Slot 3 changes in place; each later
    // removal then shifts C one step lower, from 3 to 2 and finally to 1.
    cancelSale(user, 3);  // talks go back to the listing
    EXPECT_EQ(user.sales[3].state, 1);
    EXPECT_EQ(user.sales[3].price, 300);
    cancelSale(user, 2);  // an unsolicited bid disappears
    EXPECT_EQ(user.sales[2].player, "C");
    cancelSale(user, 1);  // a bare listing leaves the market
    EXPECT_EQ(user.sales[1].player, "C");
    EXPECT_EQ(user.sales[2].state, 0);

    user.purchases[1].state = 2;
    user.purchases[1].player = "X";
    cancelPurchase(user, 1);
    EXPECT_EQ(user.purchases[1].state, 0);
    user.swaps[1].state = 3;
    cancelSwap(user, 1);
    EXPECT_EQ(user.swaps[1].state, 0);
}

}  // namespace
}  // namespace kvr
