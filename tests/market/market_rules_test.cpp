/*
 * Checks three parts of the transfer rules: the factor that raises or lowers a player's price, the
 * test of whether he may enter a new deal, and the filing of a finished transfer. The first two
 * run through tables of cases that all alter slot 20 of club 2. The price test keeps one copied
 * team and overwrites the player's fields, while the deal test builds a new world per case so that
 * one block cannot hide another.
 */
#include "market/market_rules.h"

#include <gtest/gtest.h>

#include "market_fixture.h"
#include "world/strength.h"

namespace kvr {
namespace {

using test::buildMarketWorld;
using test::club;

struct FactorCase {
    int age;
    bool keyPlayer;
    long double factor;
    char reason;
};

// The club's eleven averages 886 / 22 = 40.27: a key player averages 42.18 or more.
TEST(TransferPriceFactor, AgeKeyPlayerAndVeteranFactors) {
    World& w = buildMarketWorld();
    Ttym team = club(w, 2);
    ASSERT_EQ(teamStrength(team), 886);
    // For older players the veteran factor stands in place of the 1.05, except for key players: at
    // 36 a reserve gives 0.88, a key player 1.3 x 1.05 = 1.365. Youth goes before key player as
    // the reason, so the key player of 20 reports 'v'.
    const FactorCase cases[] = {
        {17, false, 2.7L * 1.05L, 'v'}, {29, false, 1.05L, ' '}, {23, false, 1.2L * 1.05L, ' '},
        {36, true, 1.3L * 1.05L, 'h'},  {36, false, 0.88L, ' '}, {20, true, 1.8L * 1.05L, 'v'},
        {15, false, 3.3L * 1.05L, 'v'}, {-3, false, 1.05L, ' '}, {33, false, 0.97L, ' '},
        {39, false, 0.79L, ' '},        {44, false, 0.75L, ' '}, {24, true, 1.3L * 1.05L, 'h'},
        {21, true, 1.5L * 1.05L, 'v'},  {25, false, 1.05L, ' '},
    };
    for (const FactorCase& c : cases) {
        Thrac& p = team.players[20];  // a reserve, outside the eleven
        p.age = int8_t(c.age);
        // 42 and 43 are the whole numbers on either side of the 42.18 limit.
        p.fs = p.ts = int8_t(c.keyPlayer ? 43 : 42);
        // A marker that no case expects, so a blank reason has to be written by the call and
        // cannot be left from the case before.
        w.negotiation.priceReason = '?';
        EXPECT_NEAR(double(transferPriceFactor(w, team, 20)), double(c.factor), 1e-12) << c.age;
        EXPECT_EQ(w.negotiation.priceReason, c.reason) << c.age;
    }
}

TEST(PlayerFreeForDeal, EveryNegotiationTheMarketListYouthAndLoansBlock) {
    struct Case {
        const char* name;
        void (*change)(World&, const Text<40>&);
        bool free;
    };
    const Case cases[] = {
        {"untouched", [](World&, const Text<40>&) {}, true},
        {"value 0", [](World& w, const Text<40>&) { club(w, 2).players[20].value = 0; }, true},
        {"youth value 50", [](World& w, const Text<40>&) { club(w, 2).players[20].value = 50; }, false},
        {"league loan", [](World& w, const Text<40>&) { club(w, 2).players[20].value = -3; }, false},
        {"loan from outside", [](World& w, const Text<40>&) { club(w, 2).players[20].loanMatches = 4; },
         false},
        {"own listing", [](World& w, const Text<40>& n) { club(w, 2).sales[3].player = n; }, false},
        {"another club buys", [](World& w, const Text<40>& n) { club(w, 4).purchases[10].player = n; },
         false},
        {"another club's sale (namesake)",
         [](World& w, const Text<40>& n) { club(w, 3).sales[1].player = n; }, false},
        {"swap, offered", [](World& w, const Text<40>& n) { club(w, 1).swaps[5].ownPlayer = n; }, false},
        {"swap, wanted", [](World& w, const Text<40>& n) { club(w, 3).swaps[1].partnerPlayer = n; }, false},
        {"market list", [](World& w, const Text<40>& n) { w.marketList[25].player = n; }, false},
        {"purchase slot 0 is scratch",
         [](World& w, const Text<40>& n) { club(w, 3).purchases[0].player = n; }, true},
    };
    for (const Case& c : cases) {
        World& w = buildMarketWorld();
        c.change(w, club(w, 2).players[20].name);
        EXPECT_EQ(isPlayerFreeForDeal(w, 2, 20), c.free) << c.name;
    }
}

TEST(ReportTransfer, FilesTheDaysRowAndBothSeasonLists) {
    World& w = buildMarketWorld();
    const Thrac p = club(w, 2).players[5];
    reportTransfer(w, p, club(w, 2), club(w, 3), 1'230'000);
    ASSERT_EQ(w.dailyTransfers.size(), 1u);
    EXPECT_EQ(w.dailyTransfers[0].playerName, p.name);
    // The age field of a daily row carries the selling club's id here, not the player's age.
    EXPECT_EQ(w.dailyTransfers[0].age, club(w, 2).id);
    EXPECT_EQ(w.dailyTransfers[0].otherTeamId, club(w, 3).id);
    EXPECT_EQ(club(w, 2).departures.size(), 1u);
    EXPECT_EQ(club(w, 3).arrivals.size(), 1u);
}

}  // namespace
}  // namespace kvr
