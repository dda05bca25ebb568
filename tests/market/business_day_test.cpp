/*
 * Checks one business day, and the closing of the market, on a small world of four clubs where
 * club 1 is the user's. Each test fills negotiation slots by hand, scripts the user's answers
 * through a port, runs the day or one of its steps, and then reads the slots, the boxes shown and
 * the finance lines. The code of today and the number of rounds played decide which parts of the
 * day run, so both are set before the run.
 */
#include "market/business_day.h"

#include <gtest/gtest.h>

#include "core/random.h"
#include "market/market_list.h"
#include "market/negotiation_slots.h"
#include "market/season_schedule.h"
#include "market_fixture.h"
#include "world/frame_state.h"
#include "world/scripted_ui_port.h"

namespace kvr {
namespace {

using test::buildMarketWorld;
using test::club;

// The round count is fixed at 30, so `played` alone places the day in the season, and the code
// tells what kind of day it is.
World& dayWorld(const char* code, int32_t played = 3) {
    World& w = buildMarketWorld(4);
    test::setLeagueRounds(w, 30, played);
    test::setOrigins(w);
    test::setToday(w, code);
    return w;
}

// Counts just the sale slots in state 1; a sale in another state is left out, and so is slot 0.
int32_t listings(const Ttym& t) {
    int32_t n = 0;
    for (int j = 1; j <= kSaleSlots; ++j) n += t.sales[size_t(j)].state == 1;
    return n;
}

TEST(BusinessDay, APreseasonDayOnlyAdvancesTheNegotiations) {
    World& w = dayWorld("p");
    for (int i = 2; i <= 4; ++i) club(w, i).money = 0;  // poor: they would list on a planning day
    // Gama bids for one of the user's players; the user waits.
    openPurchase(club(w, 3), "alfa", "abc1", club(w, 1).players[15].name.str(), 9'000'000);
    // A transfer left over from the day before; the list must be empty after the run, which shows
    // that the day drops old records.
    w.dailyTransfers.push_back({"Včerejší ,Přestup", 1, 2, 5});
    ScopedScriptedPort port;
    port.answers = {"Počkat"};
    runBusinessDay(w);
    for (int i = 2; i <= 4; ++i) EXPECT_EQ(listings(club(w, i)), 0);
    EXPECT_EQ(port.boxes.size(), 1u);
    EXPECT_EQ(club(w, 3).purchases[1].waited, 1);
    EXPECT_TRUE(w.dailyTransfers.empty());
    EXPECT_EQ(activityCode(), "BYZ_4");
    EXPECT_EQ(port.waitScreenModes, std::vector<int>{0});

    // The same on a league day: the computer clubs plan and list.
    test::setToday(w, "l");
    // The purchase that was told to wait is still open, so the user needs an answer for the second
    // day too.
    port.answers = {"Ne"};
    runBusinessDay(w);
    // Which of the clubs lists depends on its own planning, so the sum is tested and one listing
    // is enough.
    EXPECT_GT(listings(club(w, 2)) + listings(club(w, 3)) + listings(club(w, 4)), 0);
}

TEST(BusinessDay, NoWaitScreenInBatchSimulation) {
    World& w = dayWorld("p");
    w.simulationMode = true;
    ScopedScriptedPort port;
    runBusinessDay(w);
    EXPECT_EQ(port.waitScreensBegun, 0);
    EXPECT_EQ(port.waitScreenRepainted, 0);
}

TEST(BusinessDay, AnEndedSaleBringsTheNextIntoItsSlotTheSameDay) {
    World& w = dayWorld("p");
    Ttym& user = club(w, 1);
    // Two unsolicited bids from outside, then a bare listing.
    for (int s : {15, 16}) {
        // openSale returns the slot it took, and the bid has to go into that same slot.
        const int32_t j = openSale(user, user.players[size_t(s)].name.str(), 3'000'000);
        placeBid(user.sales[size_t(j)], s == 15 ? "dolni" : "horni", "abc2*");
    }
    openSale(user, user.players[17].name.str(), 3'000'000);
    ScopedScriptedPort port;
    // Each sale takes two answers: the refusal of the bid, then the OK of the box that follows it.
    port.answers = {"Ne", "OK", "Ne", "OK"};
    runBusinessDay(w);
    // Both refused the same day; the listing moved into slot 1 and was not stepped.
    int questions = 0;
    // Boxes that only inform are in the list too; the wait button in second place marks the
    // questions.
    for (const auto& b : port.boxes) questions += b.button2 == "Počkat";
    EXPECT_EQ(questions, 2);
    // The listing began in slot 3. With both sales before it gone it stands in slot 1, still in
    // state 1, and slot 2 is empty.
    EXPECT_EQ(user.sales[1].state, 1);
    EXPECT_EQ(user.sales[1].player, user.players[17].name);
    EXPECT_EQ(user.sales[2].state, 0);
}

TEST(BusinessDay, APurchaseThatOnlyWaitsIsSteppedOnce) {
    World& w = dayWorld("p");
    openPurchase(club(w, 3), "alfa", "abc1", club(w, 1).players[15].name.str(), 9'000'000);
    openPurchase(club(w, 3), "alfa", "abc1", club(w, 1).players[16].name.str(), 9'000'000);
    ScopedScriptedPort port;
    // Waiting leaves both purchases open, so a day that stepped a slot again would show a third
    // box and raise `waited` above 1.
    port.chooser = [](const ScriptedUiPort::ShownBox& b) {
        return b.button2 == "Počkat" ? "Počkat" : b.button1;
    };
    runBusinessDay(w);
    EXPECT_EQ(port.boxes.size(), 2u);  // once for each slot
    EXPECT_EQ(club(w, 3).purchases[1].waited, 1);
    EXPECT_EQ(club(w, 3).purchases[2].waited, 1);
}

TEST(BusinessDay, EqualFeesKeepTheOrderInWhichTheyHappened) {
    World& w = buildMarketWorld();
    w.dailyTransfers = {
        {"A", 1, 2, 100}, {"B", 1, 2, 300}, {"C", 1, 2, 100}, {"D", 1, 2, 300}, {"E", 1, 2, 0}};
    // Sorted by falling fee with ties left in order: B and D at 300, then A and C at 100, then E
    // at 0.
    sortDailyTransfers(w);
    std::string order;
    for (const TTransferRecord& r : w.dailyTransfers) order += r.playerName.str();
    EXPECT_EQ(order, "BDACE");
}

TEST(BusinessDay, ListingsWhosePlayersMayNoLongerLeaveAreRemovedExceptTheUsers) {
    World& w = dayWorld("l", 4);  // no planning point
    // Both clubs get the same squad change and the same listings, so the different counts below
    // come only from club 1 being the user's.
    for (int i : {1, 2}) {
        Ttym& t = club(w, i);
        openSale(t, t.players[1].name.str(), 1000);   // the goalkeeper
        openSale(t, t.players[15].name.str(), 1000);  // a midfielder
        t.players[20].value = 30;                     // one regular reserve goalkeeper left
    }
    cleanUpListings(w);
    EXPECT_EQ(listings(club(w, 1)), 2);
    EXPECT_EQ(listings(club(w, 2)), 1);
    // The goalkeeper's listing was in slot 1, so the midfielder's must have moved up from slot 2.
    EXPECT_EQ(club(w, 2).sales[1].player, club(w, 2).players[15].name);
}

TEST(BusinessDay, TheMarketListEndsWithTheLastRoundEvenWithTheSwitch) {
    for (bool off : {false, true}) {
        World& w = dayWorld("l", 29);
        w.mezinObchod = off;
        w.marketList[1] = {1, 2, "Na ,Trhu", 1000};
        // Four clubs need 3 rounds to meet once, and 10 cycles of 3 make the 30 rounds.
        w.currentLeague.cycles = 10;  // 30 rounds in the table
        planClubEconomy(w, 4, 'o');
        EXPECT_EQ(marketListCount(w), 1);
        // After round 29 the entry survives the planning; with round 30 played the same call
        // clears the list, whichever way the switch stands.
        test::setLeagueRounds(w, 30, 30);
        planClubEconomy(w, 2, 't');
        EXPECT_EQ(marketListCount(w), 0);
    }
}

TEST(BusinessDay, TheSwitchStopsTradingButNotMoney) {
    World& w = dayWorld("l", 5);  // income and salary point, planning point
    w.mezinObchod = true;
    // Clubs without money would list players at a planning point, so finding no listings shows the
    // effect of the switch.
    for (int i = 1; i <= 4; ++i) club(w, i).money = 0;
    ScopedScriptedPort port;
    rng().setSeed(3);
    runBusinessDay(w);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(listings(club(w, i)), 0);
        EXPECT_NE(club(w, i).finance[financeSponsorsTv], 0);
        EXPECT_NE(club(w, i).finance[financeSalaries], 0);
    }
    EXPECT_EQ(marketListCount(w), 0);
    EXPECT_TRUE(w.dailyTransfers.empty());
}

TEST(CloseMarket, EveryNegotiationRunsToItsEndAndListingsGo) {
    World& w = dayWorld("l", 30);
    Ttym& user = club(w, 1);
    // The slots cover bare listings, a sale with a bid, purchases from the user and by him, and a
    // swap between computer clubs.
    openSale(user, user.players[15].name.str(), 1000);
    openSale(club(w, 2), club(w, 2).players[16].name.str(), 1000);
    const int32_t bid = openSale(club(w, 3), club(w, 3).players[17].name.str(), 2'000'000);
    placeBid(club(w, 3).sales[size_t(bid)], "delta", "abc1");
    openPurchase(club(w, 4), "alfa", "abc1", user.players[18].name.str(), 5'000'000);
    openPurchase(user, "dolni", "abc2", w.teamStore.at("dolni")->team().players[19].name.str(), 900'000);
    openSwap(club(w, 2), "gama", "abc1", club(w, 2).players[20].name.str(), club(w, 3).players[20].name.str(),
             0, 0);
    ScopedScriptedPort port;
    // The user waits whenever he can, so the closing has to end the negotiations without relying
    // on his decision.
    port.chooser = [](const ScriptedUiPort::ShownBox& b) {
        return b.button2 == "Počkat" ? "Počkat" : b.button1;
    };
    EXPECT_EQ(closeMarketForSeason(w), 0);
    for (int i = 1; i <= 4; ++i) {
        for (int j = 1; j <= kSaleSlots; ++j) {
            EXPECT_EQ(club(w, i).purchases[size_t(j)].state, 0) << i;
            EXPECT_EQ(club(w, i).sales[size_t(j)].state, 0) << i;
        }
        for (int j = 1; j <= kSwapSlots; ++j) EXPECT_EQ(club(w, i).swaps[size_t(j)].state, 0) << i;
    }
}

}  // namespace
}  // namespace kvr
