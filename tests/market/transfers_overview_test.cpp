/*
 * Checks the transfer overview from both ends: the rows built from deals, and what a click on a
 * row does to those deals. Deals live in a club's purchase and sale slots, in other clubs' sale
 * slots and in the world's freeTransferOffers. buildOverviewList turns them into rows with an
 * action, and applyOverviewClick takes a row index, asks through the scripted port and returns
 * true if something changed. Rows count from 0 and slots from 1, so row 0 of a sales list stands
 * for sales[1].
 */
#include "market/transfers_overview.h"

#include <gtest/gtest.h>

#include "market/market_fixture.h"
#include "market/negotiation_slots.h"
#include "world/formatting.h"
#include "world/scripted_ui_port.h"
#include "world/team_store.h"

namespace kvr::test {

namespace {

std::vector<std::string> column(const OverviewGridData& g, size_t c) {
    std::vector<std::string> cells;
    // A missing cell becomes "?", so a row that is too short cannot pass for one with an empty
    // cell.
    for (const OverviewRow& r : g.rows) cells.push_back(c < r.cells.size() ? r.cells[c] : "?");
    return cells;
}

void bid(Ttym& buyer, const Ttym& seller, int sellerSlot, const std::string& league = "abc1") {
    openPurchase(buyer, seller.key.str(), league, seller.players[size_t(sellerSlot)].name.str(), 1000);
}

}  // namespace

TEST(TransfersOverview, AnEmptyClubShowsNoRows) {
    World& w = buildMarketWorld();
    const TransfersOverview o = buildOverview(w, club(w, 1));
    for (const OverviewGridData& g : o.lists) EXPECT_TRUE(g.rows.empty());
    EXPECT_EQ(o.title, "FK ALFA - OBCHODY");
    EXPECT_EQ(o.userMoney, kStartMoney);
}

TEST(TransfersOverview, PurchasesListOwnSlotsThenOtherClubsThenFreeTransfers) {
    World& w = buildMarketWorld();
    Ttym user = club(w, 1);
    // The seller is club 2 + i % 3, so bids go to clubs 3, 4, 2, 3 and so on, never to the user's
    // own club 1. Ten bids fill purchase slots 1 to 10.
    for (int i = 1; i <= 10; ++i) bid(user, club(w, 2 + i % 3), i);
    // Emptying slot 1 makes openSale use it, so that placeBid below reaches the same listing. This
    // bid is recorded at the seller, not in the user's purchases.
    club(w, 3).sales[1] = SaleSlot{};
    openSale(club(w, 3), club(w, 3).players[20].name.str(), 777);
    placeBid(club(w, 3).sales[1], "alfa", "abc1");
    TFreeTransferOffer other, mine;
    other.offeringTeamId = club(w, 2).id;
    mine.offeringTeamId = user.id;
    mine.playerTeamId = club(w, 4).id;
    mine.playerName = club(w, 4).players[5].name;
    mine.fee = 100;
    mine.bonus = 20;
    w.freeTransferOffers = {other, mine};
    const OverviewGridData g = buildOverviewList(w, user, purchasesList);
    // Ten own slots, one bid found at club 3 and one free transfer; the offer made by club 2 is
    // left out.
    ASSERT_EQ(g.rows.size(), 12u);
    EXPECT_EQ(g.rowsPerPage, 9);
    EXPECT_EQ(g.pageCaptions, (std::vector<std::string>{"1 - 9", "10 - 12"}));
    EXPECT_EQ(g.rows[10].kind, OverviewRowKind::otherSale);
    EXPECT_EQ(g.rows[10].cells[7], "FK Gama");
    EXPECT_EQ(g.rows[10].cells[2], "777€");
    EXPECT_EQ(g.rows[11].kind, OverviewRowKind::freeTransfer);
    EXPECT_EQ(g.rows[11].cells[1], "&kontrakt;");
    // The price cell adds fee and bonus: 100 + 20.
    EXPECT_EQ(g.rows[11].cells[2], "120€");
    // The offer field is the position in w.freeTransferOffers, not the row: mine is second there,
    // hence 1.
    EXPECT_EQ(g.rows[11].offer, 1);
    EXPECT_EQ(g.rows[0].cells[3], club(w, 3).players[1].position.str());
}

TEST(TransfersOverview, AFreeTransferOfferIsWithdrawnFromTheOverviewThatListsIt) {
    World& w = buildMarketWorld();
    Ttym shown = club(w, 2);
    TFreeTransferOffer first, second;
    first.offeringTeamId = club(w, 1).id;
    second.offeringTeamId = shown.id;
    second.playerTeamId = club(w, 4).id;
    second.playerName = club(w, 4).players[5].name;
    // Row 0 of the shown club stands for index 1 here, so a click that used the row number as the
    // index would erase the wrong offer.
    w.freeTransferOffers = {first, second};
    const OverviewGridData g = buildOverviewList(w, shown, purchasesList);
    ASSERT_EQ(g.rows.size(), 1u);
    EXPECT_EQ(g.rows[0].action, OverviewAction::cancelTalks);

    ScopedScriptedPort port;
    // Answers are used up in order: "Ne" leaves both offers in place, "Ano" erases the second one.
    port.answers = {"Ne", "Ano"};
    EXPECT_FALSE(applyOverviewClick(w, shown, purchasesList, 0));
    EXPECT_EQ(w.freeTransferOffers.size(), 2u);
    EXPECT_TRUE(applyOverviewClick(w, shown, purchasesList, 0));
    ASSERT_EQ(w.freeTransferOffers.size(), 1u);
    EXPECT_EQ(w.freeTransferOffers[0].offeringTeamId, first.offeringTeamId);
    EXPECT_EQ(port.boxes.back().text, "Skutečně chcete zrušit toto jednání?");
}

TEST(TransfersOverview, SellersOutsideTheLeagueAndUnknownKeysStillShow) {
    World& w = buildMarketWorld();
    Ttym user = club(w, 1);
    Ttym lower;
    // This club is read from the store rather than from the league's teams.
    findTeam("dolni", lower);
    openPurchase(user, "dolni", "abc2", lower.players[3].name.str(), 5000);
    openPurchase(user, "nikdo", "xyz9", "Ota ,Nikdo", 10);
    const OverviewGridData g = buildOverviewList(w, user, purchasesList);
    ASSERT_EQ(g.rows.size(), 2u);
    EXPECT_EQ(g.rows[0].cells[7], "FK Dolni");
    EXPECT_EQ(g.rows[0].cells[6], intToText(lower.players[3].ts));
    // With no team behind the key, the key itself stands in for the club name and the position
    // stays blank.
    EXPECT_EQ(g.rows[1].cells[7], "nikdo");
    EXPECT_EQ(g.rows[1].cells[3], "");
    EXPECT_EQ(w.leagueTeams[0].key.str(), "");  // the scratch slot is never used
}

TEST(TransfersOverview, SaleRowsOfferWhatTheUserMayDo) {
    World& w = buildMarketWorld();
    Ttym other = club(w, 2);
    openSale(other, other.players[3].name.str(), 4000);  // bare listing: a bid
    openSale(other, other.players[4].name.str(), 5000);  // a third club bids: nothing
    placeBid(other.sales[2], "gama", "abc1");
    openSale(other, other.players[5].name.str(), 6000);  // the user bids: cancel
    placeBid(other.sales[3], "alfa", "abc1");
    const OverviewGridData g = buildOverviewList(w, other, salesList);
    ASSERT_EQ(g.rows.size(), 3u);
    EXPECT_EQ(g.rows[0].action, OverviewAction::bid);
    EXPECT_EQ(g.rows[1].action, OverviewAction::none);
    EXPECT_EQ(g.rows[2].action, OverviewAction::cancelTalks);
    EXPECT_EQ(column(g, 6), (std::vector<std::string>{"", "FK Gama", "FK Alfa"}));

    ScopedScriptedPort port;
    port.answers = {"Ano", "Ano", "Ano"};
    // A row without an action returns before asking, so none of the scripted answers is used up.
    EXPECT_FALSE(applyOverviewClick(w, other, salesList, 1));  // no question for a third club's talks
    EXPECT_TRUE(port.boxes.empty());
    EXPECT_TRUE(applyOverviewClick(w, other, salesList, 0));
    EXPECT_EQ(port.boxes.back().title, "Podat nabídku");
    // State 2 is a listing with a bidder and 1 a bare listing. Bidding fills in club and league
    // and keeps the asking price.
    EXPECT_EQ(other.sales[1].state, 2);
    EXPECT_EQ(other.sales[1].club.str(), "alfa");
    EXPECT_EQ(other.sales[1].league.str(), "abc1");
    EXPECT_EQ(other.sales[1].price, 4000);
    // Withdrawing the bid clears the club but leaves the listing at its price, for others to bid
    // on.
    EXPECT_TRUE(applyOverviewClick(w, other, salesList, 2));
    EXPECT_EQ(other.sales[3].state, 1);
    EXPECT_EQ(other.sales[3].price, 6000);
    EXPECT_TRUE(other.sales[3].club.empty());
}

TEST(TransfersOverview, CancellingTheUsersOwnSales) {
    World& w = buildMarketWorld();
    Ttym user = club(w, 1);
    openSale(user, user.players[3].name.str(), 4000);
    // The star at the end of the league key is what sets this bid apart from one made on a
    // listing.
    placeBid(user.sales[1], "beta", "abc1*");  // an unsolicited bid: removed
    openSale(user, user.players[4].name.str(), 5000);
    placeBid(user.sales[2], "gama", "abc1");  // a bid on the listing: back on the market
    openSale(user, user.players[6].name.str(), 7000);
    ScopedScriptedPort port;
    port.answers = {"Ne", "Ano", "Ano", "Ano"};
    EXPECT_FALSE(applyOverviewClick(w, user, salesList, 2));
    EXPECT_EQ(port.boxes.back().title, "Vzít z trhu");
    EXPECT_TRUE(applyOverviewClick(w, user, salesList, 1));
    EXPECT_EQ(user.sales[2].state, 1);
    EXPECT_EQ(user.sales[2].price, 5000);
    EXPECT_TRUE(applyOverviewClick(w, user, salesList, 0));
    // Removing slot 1 moves the later sales up: player 4 is now in slot 1, player 6 in slot 2, and
    // slot 3 is empty.
    EXPECT_EQ(user.sales[1].player, user.players[4].name);
    EXPECT_EQ(user.sales[3].state, 0);
    // Row 1 now means player 6, who had no bidder, so his listing is removed altogether.
    EXPECT_TRUE(applyOverviewClick(w, user, salesList, 1));
    EXPECT_EQ(user.sales[2].state, 0);
}

TEST(TransfersOverview, TwoRowsOfOneNameCancelTheirOwnSlots) {
    World& w = buildMarketWorld();
    Ttym user = club(w, 1);
    const std::string name = club(w, 3).players[7].name.str();
    club(w, 2).players[30] = club(w, 3).players[7];  // one name at two sellers
    openPurchase(user, "beta", "abc1", name, 100);
    openPurchase(user, "gama", "abc1", name, 200);
    ScopedScriptedPort port;
    port.answers = {"Ano"};
    const OverviewGridData before = buildOverviewList(w, user, purchasesList);
    ASSERT_EQ(before.rows[0].cells[0], before.rows[1].cells[0]);
    EXPECT_TRUE(applyOverviewClick(w, user, purchasesList, 1));
    // Row 1 is the bid at gama in slot 2. A lookup by player name would stop at slot 1 and cancel
    // the one at beta.
    EXPECT_EQ(user.purchases[1].club.str(), "beta");
    EXPECT_EQ(user.purchases[2].state, 0);
}

TEST(TransfersOverview, ArrivalsAndDeparturesNameEveryClub) {
    World& w = buildMarketWorld();
    Ttym user = club(w, 1);
    // The highest club id, to check the upper end of the name lookup.
    const int32_t last = w.clubTeamCount - 1;
    user.departures = {{"Ota ,Prvni", user.id, 0, 1000},
                       {"Ota ,Druhy", user.id, last, -1},
                       {"Ota ,Treti", user.id, club(w, 2).id, 0},
                       {"Ota ,Ctvrty", user.id, club(w, 2).id, -5}};
    user.arrivals = {{"Ivo ,Prvni", 0, user.id, 500}};
    const TransfersOverview o = buildOverview(w, user);
    const OverviewGridData& d = o.lists[departuresList];
    // Rows run from the newest record to the oldest, the reverse of the order stored above.
    EXPECT_EQ(column(d, 0), (std::vector<std::string>{"Ota Ctvrty", "Ota Treti", "Ota Druhy", "Ota Prvni"}));
    EXPECT_EQ(column(d, 2),
              (std::vector<std::string>{"FK Beta", "FK Beta", w.teamNames[w.teamKeys[size_t(last)].str()],
                                        "Nižší liga"}));
    // The fee doubles as a code: -5 is a free player, 0 an exchange, -1 a release, and a positive
    // amount is shown as money.
    EXPECT_EQ(column(d, 3), (std::vector<std::string>{"Volný hráč", "Výměna", "Uvolnění", "1,000€"}));
    // Id 0 names no club: a departure to it reads as the lower league, an arrival from it stays
    // blank.
    EXPECT_EQ(column(o.lists[arrivalsList], 2), std::vector<std::string>{""});
}

}  // namespace kvr::test
