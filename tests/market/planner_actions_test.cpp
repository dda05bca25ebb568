// The actions of a planning act: listings, purchase offers, swap offers and outside bids.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/random.h"
#include "market/club_planner.h"
#include "market/negotiation_slots.h"
#include "market/outside_bids.h"
#include "market/planner_listings.h"
#include "market/planner_purchases.h"
#include "market/planner_swaps.h"
#include "market_fixture.h"
#include "world/lookups.h"
#include "world/strength.h"
#include "world/team_store.h"

namespace kvr {
namespace {

using test::buildMarketWorld;
using test::club;

PlannerState stateOf(World& w, int32_t team, const char* strategy) {
    PlannerState st;
    st.team = team;
    assessClub(w, st);
    st.planStrategy = strategy;
    return st;
}

std::set<std::string> listedNames(const Ttym& t) {
    std::set<std::string> n;
    for (int j = 1; j <= kSaleSlots; ++j)
        if (t.sales[size_t(j)].state == 1) n.insert(t.sales[size_t(j)].player.str());
    return n;
}

// Names listed over many seeds, with the largest number listed in one act.
std::set<std::string> listedOverSeeds(const char* strategy, void (*prepare)(World&), size_t& most) {
    std::set<std::string> all;
    most = 0;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        World& w = test::planningDayWorld();
        prepare(w);
        PlannerState st = stateOf(w, 2, strategy);
        rng().setSeed(seed);
        listPlayersForSale(w, st);
        const std::set<std::string> names = listedNames(club(w, 2));
        most = std::max(most, names.size());
        all.insert(names.begin(), names.end());
        for (int j = 1; j <= kSaleSlots; ++j) {
            const SaleSlot& s = club(w, 2).sales[size_t(j)];
            if (s.state != 1) continue;
            const Thrac& p = club(w, 2).players[size_t(playerSlotByName(club(w, 2), s.player.str()))];
            EXPECT_EQ(s.price, computePlayerPrice(p, p.level, false));
        }
    }
    return all;
}

std::set<std::string> namesOf(World& w, std::initializer_list<int> slots) {
    std::set<std::string> n;
    for (int s : slots) n.insert(club(w, 2).players[size_t(s)].name.str());
    return n;
}

TEST(PlannerListings, TheBestFiveUnderPlAndTheWeakerRegularsUnderPh) {
    size_t most = 0;
    // Skills rising with the slot among the eleven: the five best are slots 7..11.
    auto rising = [](World& w) {
        for (int s = 1; s <= 11; ++s) club(w, 2).players[size_t(s)].fs = int8_t(30 + s);
    };
    std::set<std::string> all = listedOverSeeds("pl", rising, most);
    World& w = test::planningDayWorld();
    EXPECT_EQ(all, namesOf(w, {7, 8, 9, 10, 11}));
    EXPECT_EQ(most, 3u);

    // Under "ph" with three eligible players each of them can go.
    auto three = [](World& w) {
        for (int s = 1; s <= 24; ++s)
            if (s != 5 && s != 14 && s != 22)
                club(w, 2).players[size_t(s)].career.back().club = "Jinde, Beta";
    };
    EXPECT_EQ(listedOverSeeds("ph", three, most), namesOf(w, {5, 14, 22}));
    EXPECT_EQ(most, 2u);

    // With ten eligible the three weakest stay.
    auto ten = [](World& w) {
        for (int s = 1; s <= 24; ++s) {
            Thrac& p = club(w, 2).players[size_t(s)];
            if (s > 10) p.career.back().club = "Jinde, Beta";
            p.fs = int8_t(20 + s);
        }
    };
    EXPECT_EQ(listedOverSeeds("ph", ten, most), namesOf(w, {4, 5, 6, 7, 8, 9, 10}));
}

TEST(PlannerListings, WhoIsNeverListed) {
    struct Case {
        const char* name;
        const char* strategy;
        void (*change)(World&);
        int slot;
    };
    const Case cases[] = {
        {"valued for a higher league under pl", "pl",
         [](World& w) {
             w.currentLeague.level = 2;
             for (int s = 1; s <= 24; ++s) club(w, 2).players[size_t(s)].level = 2;
             club(w, 2).players[11].level = 1;
             club(w, 2).players[11].fs = 50;
         },
         11},
        {"goalkeeper with one reserve keeper", "ph", [](World& w) { club(w, 2).players[20].position = "O"; },
         12},
        {"midfielder with two reserve midfielders", "ph",
         [](World& w) { club(w, 2).players[22].position = club(w, 2).players[18].position = "O"; }, 14},
        {"moved this season", "ph",
         [](World& w) { club(w, 2).players[17].career.back().club = "Jinde, Beta"; }, 17},
        {"in a negotiation", "ph",
         [](World& w) { club(w, 3).purchases[1].player = club(w, 2).players[17].name; }, 17},
        {"a youth player", "ph", [](World& w) { club(w, 2).players[17].value = 40; }, 17},
    };
    for (const Case& c : cases) {
        size_t most = 0;
        const std::set<std::string> all = listedOverSeeds(c.strategy, c.change, most);
        World& w = test::planningDayWorld();
        EXPECT_EQ(all.count(club(w, 2).players[size_t(c.slot)].name.str()), 0u) << c.name;
        EXPECT_GT(all.size(), 0u) << c.name;
    }
    // A player valued for a higher league may go under "ph".
    size_t most = 0;
    auto higher = [](World& w) {
        w.currentLeague.level = 2;
        for (int s = 1; s <= 24; ++s) {
            club(w, 2).players[size_t(s)].level = 2;
            if (s != 5 && s != 14) club(w, 2).players[size_t(s)].career.back().club = "Jinde, Beta";
        }
        club(w, 2).players[5].level = 1;
    };
    EXPECT_EQ(listedOverSeeds("ph", higher, most).size(), 2u);
}

TEST(PlannerPurchases, TargetPositionFromTheLineAverages) {
    struct Case {
        double defence, midfield, attack;
        const char* target;
    };
    for (const Case c : {Case{30, 30, 31, "Z"}, Case{30, 30, 29.5, "U"}, Case{29, 30, 31, "O"},
                         Case{31, 30, 30.5, "Z"}, Case{0, 30, 31, "O"}}) {
        EXPECT_EQ(targetPositionOf({c.defence, c.midfield, c.attack}), c.target)
            << c.defence << " " << c.midfield << " " << c.attack;
    }
    World& w = test::planningDayWorld();
    Ttym& t = club(w, 2);
    // Defenders 2..5 and 13 at 30.0, midfielders 6..9, 14, 15 at 30.0, forwards 10, 11, 16 at 29.5.
    for (int s = 2; s <= 16; ++s) {
        Thrac& p = t.players[size_t(s)];
        p.fs = p.ts = 30;
        if (p.position == "U") p.ts = 29;
    }
    t.players[16].loanMatches = 3;  // an outside loan does not count
    EXPECT_EQ(targetPositionOf(lineAverages(t)), "U");
}

TEST(PlannerPurchases, TheWindowFromTheAverageToWhatTheClubCanAfford) {
    World& w = test::planningDayWorld();
    Ttym& t = club(w, 2);
    PlannerState st = stateOf(w, 2, "kl");
    ASSERT_EQ(st.teamAverage, 40);
    setPurchaseWindow(w, st, false);
    EXPECT_EQ(st.skillFloor, 40);
    EXPECT_EQ(st.skillCeiling, 42);  // 100 M affords more: capped at A + 2
    setPurchaseWindow(w, st, true);
    EXPECT_EQ(st.skillFloor, 38);
    t.money = int64_t(1.1 * playerValue(1, 38, 38) + 1.2 * double(st.salarySum)) + 1000;
    setPurchaseWindow(w, st, true);
    EXPECT_EQ(st.skillCeiling, 38);
    t.money = 0;  // nothing affordable: two above the average
    setPurchaseWindow(w, st, false);
    EXPECT_EQ(st.skillCeiling, 42);
}

// One purchase attempt of beta ("kl") with the window given.
void tryPurchase(World& w, const std::string& position, int32_t floor, int32_t ceiling, uint32_t seed,
                 bool& offered) {
    PlannerState st = stateOf(w, 2, "kl");
    st.targetPosition = position;
    st.skillFloor = floor;
    st.skillCeiling = ceiling;
    rng().setSeed(seed);
    makePurchaseOffer(w, st, offered);
}

// The first own purchase slot after purchase attempts of beta (20 players: it always tries) with a
// window on forwards of 45..46, over seeds until one is made.
PurchaseSlot purchaseOver(World& w, bool& offered) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        tryPurchase(w, "U", 45, 46, seed, offered);
        if (club(w, 2).purchases[1].state != 0) return club(w, 2).purchases[1];
    }
    return {};
}

TEST(PlannerPurchases, AnOfferIsTheValuePlus12PercentCut) {
    for (const auto& [value, price] : {std::pair{2'000'000, 2'240'000}, std::pair{1'234'567, 1'382'715}}) {
        World& w = test::planningDayWorld();
        for (int s = 21; s <= 24; ++s) club(w, 2).players[size_t(s)] = Thrac{};
        Thrac& p = club(w, 3).players[10];
        p.fs = p.ts = 45;
        p.value = value;
        bool offered = false;
        const PurchaseSlot slot = purchaseOver(w, offered);
        EXPECT_EQ(slot.player, p.name);
        EXPECT_EQ(slot.club.str(), "gama");
        EXPECT_EQ(slot.league.str(), "abc1");
        EXPECT_EQ(slot.state, 1);
        EXPECT_EQ(slot.price, price);
    }
}

TEST(PlannerPurchases, AListedPlayerOfTheLeagueGetsABidFirst) {
    World& w = test::planningDayWorld();
    for (int s = 21; s <= 24; ++s) club(w, 2).players[size_t(s)] = Thrac{};
    Thrac& p = club(w, 4).players[11];
    p.fs = p.ts = 46;
    openSale(club(w, 4), p.name.str(), 5'000'000);
    bool offered = false;
    tryPurchase(w, "U", 45, 46, 1, offered);
    const SaleSlot& bid = club(w, 4).sales[1];
    EXPECT_EQ(bid.state, 2);
    EXPECT_EQ(bid.club.str(), "beta");
    EXPECT_EQ(bid.league.str(), "abc1");
    EXPECT_EQ(bid.price, 5'000'000);
    EXPECT_EQ(club(w, 2).purchases[1].state, 0);
    EXPECT_FALSE(offered);
}

TEST(PlannerPurchases, ALowerLeagueClubWithFewerThanFiveLooksOneLevelUp) {
    World& w = test::planningDayWorld();
    // The user's league plays at level 3 here; the stored clubs of "abc2" are one level up.
    w.currentLeague.level = 3;
    w.leagues[1].level = 3;
    for (int s = 21; s <= 24; ++s) club(w, 2).players[size_t(s)] = Thrac{};
    club(w, 2).money = 2'000'000'000;
    bool offered = false;
    std::set<std::string> sellers;
    for (uint32_t seed = 1; seed <= 80; ++seed) {
        for (int j = 1; j <= kPurchaseSlots; ++j) club(w, 2).purchases[size_t(j)] = PurchaseSlot{};
        tryPurchase(w, "Z", 30, 31, seed, offered);
        const PurchaseSlot& p = club(w, 2).purchases[1];
        if (p.state == 0) continue;
        EXPECT_EQ(p.league.str(), "abc2");
        sellers.insert(p.club.str());
        // The ceiling rose beyond A + 2 = 42 with the money: the starters (34..35) fit.
        Ttym seller;
        findTeam(p.club.str(), seller);
        EXPECT_EQ(seller.players[size_t(playerSlotByName(seller, p.player.str()))].position, "Z");
    }
    EXPECT_EQ(sellers, (std::set<std::string>{"dolni", "horni"}));
}

TEST(PlannerSwaps, ForACheaperPlayerThe80PercentOfTheDifferenceIsAsked) {
    int offers = 0;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        World& w = test::planningDayWorld();
        Ttym& t = club(w, 2);
        t.money = -10'000'000'000;  // even the offered player's value buys nothing
        PlannerState st = stateOf(w, 2, "vl");
        rng().setSeed(seed);
        offerSwapForCheaper(w, st);
        // Level 1, nothing affordable: the window is the level's minimum 32 up to 34.
        EXPECT_EQ(st.skillCeiling, 34);
        EXPECT_EQ(st.skillFloor, 32);
        const SwapSlot& s = t.swaps[1];
        if (s.state == 0) continue;
        ++offers;
        EXPECT_TRUE(s.club == "gama" || s.club == "delta") << s.club.str();  // never the user
        const Thrac& own = t.players[size_t(st.offeredPlayerSlot)];
        EXPECT_NE(own.position, "B");
        const int32_t partner = s.club == "gama" ? 3 : 4;
        const Thrac& wanted =
            club(w, partner).players[size_t(playerSlotByName(club(w, partner), s.partnerPlayer.str()))];
        EXPECT_EQ(wanted.position, own.position);
        EXPECT_EQ(s.ownPlayer, own.name);
        EXPECT_EQ(s.ownerPays, 0);
        EXPECT_EQ(
            s.partnerPays,
            int32_t((int64_t(playerValue(1, own.fs, own.ts)) - playerValue(1, wanted.fs, wanted.ts)) * 0.8L));
    }
    EXPECT_GT(offers, 10);
    // Level 2 with no affordable skill: 28..30.
    World& w = test::planningDayWorld();
    w.currentLeague.level = 2;
    club(w, 2).money = -10'000'000'000;
    PlannerState st = stateOf(w, 2, "vl");
    offerSwapForCheaper(w, st);
    EXPECT_EQ(st.skillFloor, 28);
    EXPECT_EQ(st.skillCeiling, 30);
}

TEST(PlannerSwaps, AWeakReserveAndMoneyForABetterPlayer) {
    World& w = test::planningDayWorld();
    Ttym& t = club(w, 2);
    // Beta averages 40 and its forwards are weakest: it looks for forwards of 41..42.
    for (int s : {10, 11}) t.players[size_t(s)].fs = t.players[size_t(s)].ts = 39;
    club(w, 1).players[19].fs = club(w, 1).players[19].ts = 42;  // the user's forward may be asked
    bool offered = false;
    PlannerState st = stateOf(w, 2, "vhph");
    ASSERT_EQ(st.teamAverage, 40);
    rng().setSeed(2);
    offerSwapForBetter(w, st, offered);
    EXPECT_EQ(st.skillFloor, 41);
    EXPECT_EQ(st.skillCeiling, 42);
    const SwapSlot& s = t.swaps[1];
    ASSERT_EQ(s.state, 1);
    EXPECT_EQ(s.club.str(), "alfa");
    const Thrac& own = t.players[size_t(st.offeredPlayerSlot)];
    EXPECT_EQ(own.position, "U");
    EXPECT_GE(st.offeredPlayerSlot, 12);
    EXPECT_EQ(s.ownerPays, int32_t((playerValue(1, 42, 42) - playerValue(1, own.fs, own.ts)) * 1.2L));
    EXPECT_EQ(s.partnerPays, 0);

    // An average of 49 looks for 48..50.
    for (int i = 1; i <= 30; ++i) t.players[size_t(i)].fs = t.players[size_t(i)].ts = 49;
    st = stateOf(w, 2, "vhph");
    offerSwapForBetter(w, st, offered);
    EXPECT_EQ(st.skillFloor, 48);
    EXPECT_EQ(st.skillCeiling, 50);
}

// Bids from below on beta's listing of a player with the given skills; the weakest computer club
// of the table has strength 660 (average 30.0).
SaleSlot bidFromBelow(int fs, int ts, const char* relegation, uint32_t seed) {
    World& w = test::planningDayWorld();
    w.currentLeague.relegationTargets = relegation;
    const int32_t strengths[] = {0, 500, 660, 700, 800};  // the user's 500 does not count
    for (int r = 1; r <= 4; ++r) w.currentLeague.clubs[size_t(r)].strength = strengths[r];
    Thrac& p = club(w, 2).players[17];
    p.fs = int8_t(fs);
    p.ts = int8_t(ts);
    openSale(club(w, 2), p.name.str(), 1'000'000);
    PlannerState st = stateOf(w, 4, "");
    bool offered = false;
    rng().setSeed(seed);
    bidsFromBelow(w, st, offered);
    EXPECT_EQ(st.skillCeiling, 30);
    return club(w, 2).sales[1];
}

TEST(OutsideBids, WeakListedPlayersGoToTheLeagueBelowOrTheRegionalTeams) {
    const SaleSlot bid = bidFromBelow(30, 30, "abc2", 1);
    EXPECT_EQ(bid.state, 2);
    EXPECT_TRUE(bid.club == "dolni" || bid.club == "horni");
    EXPECT_EQ(bid.league.str(), "abc2");
    EXPECT_EQ(bid.price, 1'000'000);
    EXPECT_EQ(bidFromBelow(30, 31, "abc2", 1).state, 1);  // 30.5 is above the weakest club
    const SaleSlot regional = bidFromBelow(29, 29, "", 1);
    EXPECT_EQ(regional.state, 2);
    EXPECT_EQ(regional.club.str(), test::kRegionalName);
    EXPECT_EQ(regional.league.str(), "rtymy");
    // Two codes: either league, drawn for each repetition; an unknown one gives no bid.
    std::set<std::string> leagues;
    for (uint32_t seed = 1; seed <= 30; ++seed)
        leagues.insert(bidFromBelow(29, 29, "abc2,xyz9", seed).league.str());
    EXPECT_EQ(leagues, (std::set<std::string>{"", "abc2"}));
}

TEST(OutsideBids, TheUsersListingsAndTheUserRule) {
    int second = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        World& w = test::planningDayWorld();
        for (int s : {17, 18}) {
            Thrac& p = club(w, 1).players[size_t(s)];
            p.fs = p.ts = 25;
            openSale(club(w, 1), p.name.str(), 1'000'000);
        }
        PlannerState st = stateOf(w, 4, "");
        bool offered = false;
        rng().setSeed(seed);
        bidsFromBelow(w, st, offered);
        const int bids = (club(w, 1).sales[1].state == 2) + (club(w, 1).sales[2].state == 2);
        EXPECT_EQ(offered, bids > 0);
        second += bids == 2;
    }
    EXPECT_GT(second, 0);  // later repetitions still reach the user, on a random draw
}

TEST(OutsideBids, StrongListedPlayersGoUp) {
    struct Case {
        int8_t level;
        int skill;  // both skills of the listed player
        bool bid;
    };
    for (const Case c :
         {Case{1, 47, true}, Case{1, 46, false}, Case{2, 42, true}, Case{2, 41, false}, Case{3, 36, true}}) {
        World& w = test::planningDayWorld();
        w.currentLeague.level = c.level;
        w.leagues[1].level = c.level;
        // The stored league is the one above (or, for a top league, another top league).
        w.leagues[2].level = int8_t(c.level == 1 ? 1 : c.level - 1);
        Thrac& p = club(w, 2).players[17];
        p.fs = p.ts = int8_t(c.skill);
        openSale(club(w, 2), p.name.str(), 1'000'000);
        PlannerState st = stateOf(w, 4, "");
        bool offered = false;
        rng().setSeed(1);
        bidsFromAbove(w, st, offered);
        const SaleSlot& s = club(w, 2).sales[1];
        EXPECT_EQ(s.state, c.bid ? 2 : 1) << int(c.level) << " " << c.skill;
        if (!c.bid) continue;
        EXPECT_EQ(s.league.str(), "abc2");
        // A top league of two clubs: the stronger one; a league above: one of its eight weakest.
        if (c.level == 1) {
            EXPECT_EQ(s.club.str(), "dolni");
        }
    }
    // No league one level up: no bid.
    World& w = test::planningDayWorld();
    w.currentLeague.level = 2;
    w.leagues[1].level = 2;
    w.leagues[2].level = 2;
    Thrac& p = club(w, 2).players[17];
    p.fs = p.ts = 45;
    openSale(club(w, 2), p.name.str(), 1'000'000);
    PlannerState st = stateOf(w, 4, "");
    bool offered = false;
    bidsFromAbove(w, st, offered);
    EXPECT_EQ(club(w, 2).sales[1].state, 1);
}

}  // namespace
}  // namespace kvr
