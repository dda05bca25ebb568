#include "market/market_list.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/random.h"
#include "market_fixture.h"
#include "world/lookups.h"
#include "world/strength.h"
#include "world/team_store.h"

namespace kvr {
namespace {

using test::buildMarketWorld;

// The market world with "dolni" the only club of the pool that can be drawn: 26 players, every
// line deep enough to let anyone go, skills rising with the slot (so slot order is weakest first).
// "horni" has 20 players and is never accepted.
World& poolWorld() {
    World& w = buildMarketWorld(4);
    Ttym dolni = w.teamStore.at("dolni")->team();
    test::fillSquad(dolni, 2, 30, 26);
    static const char layout[] = " BOOOOZZZZUUBOZZUBOZUOZUUOZ";
    for (int s = 1; s <= 26; ++s) {
        Thrac& p = dolni.players[size_t(s)];
        p.position = std::string(1, layout[s]);
        p.fs = p.ts = int8_t(10 + s);
    }
    putTeam(dolni);
    Ttym horni = w.teamStore.at("horni")->team();
    for (int s = 21; s <= kSquadSize; ++s) horni.players[size_t(s)] = Thrac{};
    putTeam(horni);
    return w;
}

// Marks every player of dolni as moved this season except those of the given slots.
void onlyCandidates(World& w, const std::set<int>& slots) {
    Ttym dolni = w.teamStore.at("dolni")->team();
    for (int s = 1; s <= 26; ++s)
        dolni.players[size_t(s)].career.back().club = slots.count(s) ? "Dolni" : "Jinde, Dolni";
    putTeam(dolni);
}

// The stored names of dolni's players of the given slots.
std::set<std::string> names(World& w, const std::set<int>& slots) {
    std::set<std::string> n;
    for (int s : slots) n.insert(w.teamStore.at("dolni")->team().players[size_t(s)].name.str());
    return n;
}

// The first entry a renewal of an empty list fills, over many seeds.
std::set<std::string> firstEntries(World& w) {
    std::set<std::string> chosen;
    for (uint32_t seed = 1; seed <= 120; ++seed) {
        clearMarketList(w);
        rng().setSeed(seed);
        renewMarketList(w);
        chosen.insert(w.marketList[1].player.str());
    }
    return chosen;
}

TEST(MarketList, PoolOfTheConfederationOutsideTheUsersLeague) {
    World& w = buildMarketWorld(4);
    w.countries[0].otherClubKeys.push_back("cizi");
    w.countries[0].otherClubKeys.push_back("beta");  // plays in the user's league: never drawn
    const std::vector<std::string> pool = marketListPool(w);
    EXPECT_EQ(pool, (std::vector<std::string>{"dolni", "horni", "cizi", "beta"}));
    for (uint32_t seed = 1; seed <= 50; ++seed) {
        clearMarketList(w);
        rng().setSeed(seed);
        renewMarketList(w);
        for (int e = 1; e <= marketListCount(w); ++e) {
            const MarketEntry& m = w.marketList[size_t(e)];
            EXPECT_NE(w.leagues[size_t(m.league)].code, "abc1");
            EXPECT_NE(w.leagues[size_t(m.league)].clubs[size_t(m.row)].key, "beta");
        }
    }
}

TEST(MarketList, PlacesByTheNumberOfCandidates) {
    World& w = poolWorld();
    // 26 candidates: the 15 weakest are kept and one of places 6..13 is listed.
    EXPECT_EQ(firstEntries(w), names(w, {6, 7, 8, 9, 10, 11, 12, 13}));
    onlyCandidates(w, {2, 5, 9, 14, 17, 20, 24});  // seven: the 6th or 7th weakest
    EXPECT_EQ(firstEntries(w), names(w, {20, 24}));
    onlyCandidates(w, {3, 13, 25});  // three: any of them
    EXPECT_EQ(firstEntries(w), names(w, {3, 13, 25}));
}

TEST(MarketList, RemovalsAndAdditionsOfARenewal) {
    World& w = poolWorld();
    for (uint32_t seed = 1; seed <= 100; ++seed) {
        // A full list of players no longer at their club: the validity check keeps them.
        for (int e = 1; e <= 25; ++e)
            w.marketList[size_t(e)] = {1, 2, "Odešlý ,Hráč" + std::to_string(e), 1000};
        rng().setSeed(seed);
        renewMarketList(w);
        int kept = 0;
        for (int e = 1; e <= 25; ++e) kept += w.marketList[size_t(e)].player.str().starts_with("Odešlý");
        const int added = marketListCount(w) - kept;
        EXPECT_GE(kept, 1);
        EXPECT_LE(kept, 24);
        EXPECT_GE(added, 1);
        EXPECT_LE(added, 25 - kept);
        for (int e = 1; e <= marketListCount(w); ++e) EXPECT_FALSE(w.marketList[size_t(e)].player.empty());
    }
    // A single entry always leaves.
    clearMarketList(w);
    w.marketList[1] = {1, 2, "Odešlý ,Hráč", 1000};
    renewMarketList(w);
    for (int e = 1; e <= 25; ++e) EXPECT_NE(w.marketList[size_t(e)].player, "Odešlý ,Hráč");
}

TEST(MarketList, NoClubToDrawLeavesEntriesFreeAndEnds) {
    World& w = poolWorld();
    onlyCandidates(w, {});  // dolni offers nobody, horni is too small
    rng().setSeed(7);
    renewMarketList(w);
    EXPECT_EQ(marketListCount(w), 0);
    EXPECT_EQ(w.inbox.front(), "Proběhla aktualizace hráčského trhu.");
    EXPECT_TRUE(w.leagueTeams[0].key.empty());
}

TEST(MarketList, PriceAndEntryOfAListedPlayer) {
    World& w = poolWorld();
    rng().setSeed(3);
    renewMarketList(w);
    ASSERT_GE(marketListCount(w), 1);
    const MarketEntry& m = w.marketList[1];
    EXPECT_EQ(m.league, 2);
    EXPECT_EQ(w.leagues[2].clubs[size_t(m.row)].key, "dolni");
    Ttym dolni;
    findTeam("dolni", dolni);
    const Thrac& p = dolni.players[size_t(playerSlotByName(dolni, m.player.str()))];
    EXPECT_EQ(m.price, computePlayerPrice(p, 2, false));
}

TEST(MarketList, NationalCoachGetsNoNewsButTheListIsRenewed) {
    World& w = poolWorld();
    w.userTeamSlot = 25;
    rng().setSeed(3);
    renewMarketList(w);
    EXPECT_TRUE(w.inbox.empty());
    EXPECT_GE(marketListCount(w), 1);
}

TEST(MarketList, EntriesWhoseClubsMayNotLetThemGoAreDropped) {
    World& w = poolWorld();
    onlyCandidates(w, {});
    Ttym horni = w.teamStore.at("horni")->team();
    horni.players[20].position = "O";  // one reserve goalkeeper left: the goalkeeper may not leave
    putTeam(horni);
    const std::string keeper = horni.players[1].name.str(), defender = horni.players[2].name.str();
    int defenderStayed = 0;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        clearMarketList(w);
        w.marketList[1] = {2, 2, keeper, 5000};
        w.marketList[2] = {2, 2, defender, 5000};
        rng().setSeed(seed);
        renewMarketList(w);
        EXPECT_EQ(marketListCount(w), w.marketList[1].player.str() == defender ? 1 : 0);
        defenderStayed += w.marketList[1].player.str() == defender;
    }
    EXPECT_GT(defenderStayed, 0);  // the random removal takes one of the two
}

}  // namespace
}  // namespace kvr
