#include "market/world_transfers.h"

#include <gtest/gtest.h>

#include <string>

#include "core/random.h"
#include "market/business_day.h"
#include "market/market_rules.h"
#include "market/negotiation_slots.h"
#include "market/season_schedule.h"
#include "market_fixture.h"
#include "world/collation.h"
#include "world/formatting.h"
#include "world/lookups.h"
#include "world/strength.h"
#include "world/team_store.h"

namespace kvr {
namespace {

using test::buildMarketWorld;
using test::club;

void markMoved(Ttym& t) {
    for (Thrac& p : t.players)
        if (!p.name.empty()) p.career.back().club = "Jinde, " + t.shortName.str();
}

Ttym stored(World& w, const std::string& key) {
    return w.teamStore.at(key)->team();
}

// The market world with one attempt a league day and nobody offering: each test lets one player
// be offered and sets which buyer comes first. Strengths: league clubs 886, dolni and horni 754.
World& tradingWorld() {
    World& w = buildMarketWorld(4);
    test::setLeagueRounds(w, 6, 1);  // (8 × 30) div (6 × 40) = 1 attempt
    test::setOrigins(w);
    for (int i = 1; i <= 4; ++i) markMoved(club(w, i));
    for (const char* key : {"dolni", "horni", test::kOtherKey}) {
        Ttym t = stored(w, key);
        markMoved(t);
        putTeam(t);
    }
    w.userPlayerTargetPending = false;
    return w;
}

// Player `slot` of the club may be offered, with both skills set.
void offer(Ttym& t, int slot, int skill) {
    Thrac& p = t.players[size_t(slot)];
    p.career.back().club = t.shortName.str();
    p.fs = p.ts = int8_t(skill);
}

// The club walks first: its origin puts it 46 below the others; its strength cap becomes `cap`.
void buysFirst(World& w, int32_t id, int32_t strength) {
    w.teamOrigins[size_t(id)] = strength + 46;
}

TEST(WorldTransfers, BetweenClubsOutsideTheLeagueAtOnceWithoutMoney) {
    World& w = tradingWorld();
    // cizi offers its forward of slot 19 (74); horni's window is 798 div 11 = 72..75.
    Ttym cizi = stored(w, test::kOtherKey);
    cizi.players[22].position = "U";  // a second reserve forward: forwards may be offered
    offer(cizi, 19, 37);
    putTeam(cizi);
    const std::string name = cizi.players[19].name.str();
    const int32_t horniId = stored(w, "horni").id;
    buysFirst(w, horniId, 754);
    rng().setSeed(5);
    runWorldTransfers(w);

    const Ttym horni = stored(w, "horni");
    const Ttym after = stored(w, test::kOtherKey);
    // He joins the first free slot and, better than the forwards, moves into the eleven.
    ASSERT_EQ(horni.players[10].name.str(), name);
    EXPECT_EQ(horni.players[10].career.back().club.str(), "Cizi, Horni");
    EXPECT_EQ(playerCount(horni), 23);
    EXPECT_EQ(playerSlotByName(after, name), 0);
    EXPECT_EQ(after.players[19].name.str(), cizi.players[22].name.str());  // the last player closes the gap
    EXPECT_TRUE(after.players[22].name.empty());
    EXPECT_EQ(horni.money, 0);
    ASSERT_EQ(w.dailyTransfers.size(), 1u);
    const TTransferRecord& r = w.dailyTransfers[0];
    EXPECT_EQ(r.age, cizi.id);
    EXPECT_EQ(r.otherTeamId, horniId);
    EXPECT_EQ(r.fee, roundToThreeDigits(r.fee));
    const double base = playerValue(2, 37, 37) * double(transferPriceFactor(w, cizi, 19));
    EXPECT_GE(r.fee, 0.9 * base * 0.99);
    EXPECT_LE(r.fee, 1.1 * base);
    for (const TLeagueClub& row : w.leagues[2].clubs)
        if (row.key.str() == "horni") {
            EXPECT_EQ(row.strength, 754);  // written by the catalogue
        }
}

TEST(WorldTransfers, FullOrBusyBuyersArePassedOverWithoutUsingTheAttempt) {
    struct Case {
        const char* name;
        void (*busy)(World&);
        const char* buyer;
    };
    const Case cases[] = {
        {"free", [](World&) {}, "dolni"},
        {"28 players",
         [](World& w) {
             Ttym d = stored(w, "dolni");
             test::fillSquad(d, 2, 30, 28);
             markMoved(d);
             putTeam(d);
         },
         "horni"},
        {"purchase slot 10",
         [](World& w) {
             // The store keeps no slots; a record holding one is the case to pass over.
             w.teamStore.at("dolni")->editTeam().purchases[10].player = "Kdosi ,Jiny";
         },
         "horni"},
        {"bidding in the league", [](World& w) { placeBid(club(w, 2).sales[1], "dolni", "abc2"); }, "horni"},
    };
    for (const Case& c : cases) {
        World& w = tradingWorld();
        Ttym cizi = stored(w, test::kOtherKey);
        cizi.players[22].position = "U";
        offer(cizi, 19, 37);
        putTeam(cizi);
        club(w, 2).sales[1].player = "Nekdo ,Jiny";
        // dolni walks first, horni next; both look for forwards of 72..75.
        w.teamOrigins[size_t(stored(w, "dolni").id)] = 800;
        w.teamOrigins[size_t(stored(w, "horni").id)] = 798;
        c.busy(w);
        rng().setSeed(5);
        runWorldTransfers(w);
        EXPECT_EQ(stored(w, c.buyer).players[10].name.str(), cizi.players[19].name.str()) << c.name;
    }
}

TEST(WorldTransfers, ALeagueClubBuyingOpensAPurchaseAskingTheUserOnlyForHisPlayers) {
    for (int seller : {2, 1}) {  // beta, then the user's club
        World& w = tradingWorld();
        w.simulationMode = false;
        // gama walks first: cap min(886 + 44, 986) = 930, window 84..87 of its weakest line (attack).
        w.teamOrigins[size_t(club(w, 3).id)] = 986;
        offer(club(w, seller), 10, 43);
        const std::string name = club(w, seller).players[10].name.str();
        rng().setSeed(9);
        runWorldTransfers(w);
        const PurchaseSlot& p = club(w, 3).purchases[1];
        EXPECT_EQ(p.player.str(), name);
        EXPECT_EQ(p.club.str(), club(w, seller).key.str());
        EXPECT_EQ(p.league.str(), "abc1");
        EXPECT_EQ(p.state, seller == 1 ? 1 : 2);
        EXPECT_EQ(p.price, roundToInt((long double)playerValue(1, 43, 43) * 1.12L));
        EXPECT_TRUE(w.dailyTransfers.empty());
    }
}

TEST(WorldTransfers, AClubFromOutsideBidsForALeaguePlayer) {
    World& w = tradingWorld();
    // A club without an account buys from its own level: the user's league plays at level 2 here.
    w.currentLeague.level = 2;
    offer(club(w, 2), 10, 37);
    const std::string name = club(w, 2).players[10].name.str();
    buysFirst(w, stored(w, "horni").id, 752);
    w.teamOrigins[size_t(stored(w, "horni").id)] = 798;
    rng().setSeed(5);
    runWorldTransfers(w);
    const SaleSlot& bid = club(w, 2).sales[1];
    EXPECT_EQ(bid.player.str(), name);
    EXPECT_EQ(bid.club.str(), "horni");
    EXPECT_EQ(bid.league.str(), "abc2*");
    EXPECT_EQ(bid.state, 2);
    EXPECT_EQ(bid.price, outsideBidPrice(w, club(w, 2), 10, 2));
}

TEST(WorldTransfers, AWronglyOrderedStoredClubIsLoggedAndStillTrades) {
    World& w = tradingWorld();
    w.developerMode = w.consoleLog = true;
    Ttym cizi = stored(w, test::kOtherKey);
    cizi.players[22].position = "U";
    cizi.players[13].position = "Z";  // the bench must read B O Z Z U
    offer(cizi, 19, 37);
    putTeam(cizi);
    buysFirst(w, stored(w, "horni").id, 752);
    w.teamOrigins[size_t(stored(w, "horni").id)] = 798;
    testing::internal::CaptureStderr();
    rng().setSeed(5);
    runWorldTransfers(w);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Chyba v pozicich tymu"), std::string::npos);
    EXPECT_EQ(log.find("Chyba v pozicich tymu"), log.rfind("Chyba v pozicich tymu"));
    EXPECT_NE(log.find("Soubor: cizi"), std::string::npos);
    EXPECT_EQ(stored(w, "horni").players[10].name.str(), cizi.players[19].name.str());
}

TEST(WorldTransfers, NoTradingWithTheSwitchOrAfterTheLastRound) {
    for (bool afterLastRound : {false, true}) {
        World& w = tradingWorld();
        Ttym cizi = stored(w, test::kOtherKey);
        cizi.players[22].position = "U";
        offer(cizi, 19, 37);
        putTeam(cizi);
        w.teamOrigins[size_t(stored(w, "horni").id)] = 798;
        test::setToday(w, "l");
        if (afterLastRound)
            test::setLeagueRounds(w, 6, 6);
        else
            w.mezinObchod = true;
        w.currentLeague.cycles = 2;
        rng().setSeed(5);
        planClubEconomy(w, 4, 'o');
        EXPECT_TRUE(w.dailyTransfers.empty());
        EXPECT_EQ(playerSlotByName(stored(w, "horni"), cizi.players[19].name.str()), 0);
    }
}

TEST(TransferFees, ATopClubPaysAtLeast66PercentOfTheTopValue) {
    World& w = buildMarketWorld();
    Ttym seller = stored(w, "dolni");
    Thrac& p = seller.players[20];
    p.fs = p.ts = 40;
    p.age = 28;
    const double floor = std::max<double>(playerValue(2, 40, 40) * 1.05, 0.66 * playerValue(1, 40, 40));
    ASSERT_GT(0.66 * playerValue(1, 40, 40), playerValue(2, 40, 40) * 1.05);
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        rng().setSeed(seed);
        const int32_t fee = worldTransferFee(w, seller, 20, 2, 1);
        EXPECT_GE(fee, 0.9 * floor * 0.99);  // the three leading digits cut up to 1 %
        EXPECT_LE(fee, 1.1 * floor);
        rng().setSeed(seed);
        EXPECT_LT(worldTransferFee(w, seller, 20, 2, 2), fee + 1000);  // no floor between lower clubs
    }
}

TEST(TransferFees, BidsFromOutsideByTheLeagueLevels) {
    struct Case {
        int8_t current, buyer;
        int skill;
        long double expected;  // before the floor of the value and the three digits
    };
    World& w = buildMarketWorld();
    Ttym& seller = club(w, 2);
    Thrac& p = seller.players[20];
    p.age = 29;
    auto v = [](int level, int s) { return (long double)playerValue(level, float(s), float(s)); };
    const Case cases[] = {
        {1, 2, 34, v(1, 34) * 1.05L}, {2, 2, 34, v(2, 34) * 1.05L}, {2, 1, 34, 3 * v(2, 34)},
        {2, 1, 36, 0.66L * v(1, 36)}, {2, 3, 34, v(2, 34) * 1.05L}, {3, 1, 30, 1.3L * v(3, 30)},
        {3, 2, 36, 0.91L * v(2, 36)},
    };
    for (const Case& c : cases) {
        w.currentLeague.level = c.current;
        p.fs = p.ts = int8_t(c.skill);
        p.value = 1000;
        EXPECT_EQ(outsideBidPrice(w, seller, 20, c.buyer), roundToThreeDigits(roundToInt(c.expected)))
            << int(c.current) << " " << int(c.buyer) << " " << c.skill;
        p.value = 90'000'000;  // the player's own value times the factor is the floor
        EXPECT_EQ(outsideBidPrice(w, seller, 20, c.buyer), roundToThreeDigits(roundToInt(1.05L * p.value)));
    }
}

TEST(SquadRepair, TheNextPlayersOfThePositionMoveUpAndTheSquadCloses) {
    struct Case {
        int sold;
        std::string after;  // positions of slots 1..23 after the repair, "." for empty
    };
    // Slots 1..24 of the market layout: B OOOO ZZZZ UU | B O Z Z U | O Z U B O Z U O
    const Case cases[] = {
        {3, "BOOOOZZZZUUBOZZUOZUBOZU."},   // 13 up to 3, 17 to 13, the last (24) into 17
        {14, "BOOOOZZZZUUBOZZUOOUBOZU."},  // 15 up to 14, 18 to 15, 24 into 18
        {20, "BOOOOZZZZUUBOZZUOZUOOZU."},  // a reserve: the last player takes the place
        {24, "BOOOOZZZZUUBOZZUOZUBOZU."},
    };
    World& w = buildMarketWorld();
    for (const Case& c : cases) {
        Ttym t = club(w, 2);
        const std::string soldName = t.players[size_t(c.sold)].name.str();
        repairSquadAfterSale(t, c.sold, playerPositionIndex(t.players[size_t(c.sold)]));
        std::string letters;
        for (int s = 1; s <= 24; ++s)
            letters += t.players[size_t(s)].name.empty() ? "." : t.players[size_t(s)].position.str();
        EXPECT_EQ(letters, c.after) << c.sold;
        EXPECT_EQ(playerSlotByName(t, soldName), 0);
        EXPECT_EQ(playerCount(t), 23);
        EXPECT_EQ(lastPlayerSlot(t), 23) << c.sold;
    }
    // Nobody of the position behind the eleven: the last player fills the place.
    Ttym t = club(w, 2);
    for (int s = 12; s <= 24; ++s)
        if (t.players[size_t(s)].position == "U") t.players[size_t(s)].position = "Z";
    const std::string last = t.players[24].name.str();
    repairSquadAfterSale(t, 10, 3);
    EXPECT_EQ(t.players[10].name.str(), last);
    EXPECT_EQ(lastPlayerSlot(t), 23);
}

TEST(SquadOrder, ThePositionRuleOfStoredClubs) {
    struct Case {
        const char* letters;  // slots 1..16
        bool valid;
    };
    const Case cases[] = {
        {"BOOOOZZZZUUBOZZU", true},  {"BOOOZZZZZZUBOZZU", true},  {"BOOZZZZZZZZBOZZU", true},
        {"OBOOOZZZZUUBOZZU", false}, {"BOOOOZZUZUUBOZZU", false}, {"BOOOOZZZZUUBOZUZ", false},
        {"BZZZZZZZZUUBOZZU", false}, {"BOOOOZZZZUXBOZZU", false}, {"BOOOOUUUUUUBOZZU", false},
    };
    for (const Case& c : cases) {
        Ttym t;
        for (int s = 1; s <= 16; ++s) t.players[size_t(s)].position = std::string(1, c.letters[s - 1]);
        EXPECT_EQ(squadOrderValid(t), c.valid) << c.letters;
    }
}

TEST(Buyers, OrderedAsTheirZeroPaddedTextsUnderTheCollation) {
    std::vector<BuyerEntry> buyers;
    std::vector<TsortItem> items;
    Random r(17);
    for (int32_t id = 1; id <= 300; ++id) {
        const int32_t value = 1000 + r.next(40) - 20;
        buyers.push_back({id, value, true});
        items.push_back({id, zeroPadInt(value)});
    }
    sortBuyers(buyers);
    sortPairsCollated(items);
    for (size_t i = 0; i < buyers.size(); ++i) EXPECT_EQ(buyers[i].teamId, items[i].key) << i;
}

}  // namespace
}  // namespace kvr
