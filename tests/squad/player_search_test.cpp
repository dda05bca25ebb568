// The player search on the small market world, and the recently viewed clubs.
#include "squad/player_search.h"

#include <gtest/gtest.h>

#include "market/market_fixture.h"
#include "squad/recent_teams.h"

namespace kvr::test {

TEST(PlayerSearch, FoundLineAndPages) {
    EXPECT_EQ(foundText(0), "Žádný hráč nebyl nalezen.");
    EXPECT_EQ(foundText(1), "Nalezen 1 hráč");
    EXPECT_EQ(foundText(3), "Nalezeni 3 hráči");
    EXPECT_EQ(foundText(5), "Nalezeno 5 hráčů");
    EXPECT_EQ(searchPageCount(23), 1);
    EXPECT_EQ(searchPageCount(24), 2);
    EXPECT_EQ(searchPageCount(461), 20);
    EXPECT_EQ(searchPageCount(500), 20);
}

TEST(PlayerSearch, EveryLeagueStrongestFirstAndTheFilters) {
    World& w = buildMarketWorld();
    TsearchForm f;
    const auto all = searchPlayers(w, f);
    EXPECT_EQ(all.size(), size_t(4 * 24 + 2 * 22 + 22));
    for (size_t i = 1; i < all.size(); ++i) EXPECT_GE(all[i - 1].fs + all[i - 1].ts, all[i].fs + all[i].ts);

    f.nameText = "ALFA0";
    EXPECT_EQ(searchPlayers(w, f).size(), 9u);
    f = {};
    f.regionItem = 3;  // the league
    EXPECT_EQ(searchPlayers(w, f).size(), 96u);
    f = {};
    f.positions[0] = true;
    f.fsFrom = "40";
    for (const SearchResult& r : searchPlayers(w, f)) {
        EXPECT_EQ(r.position.str(), "B");
        EXPECT_GE(r.fs, 40);
    }
    // "0" as the price lists only the players whose price is negative.
    club(w, 2).players[20].value = -3;
    club(w, 2).players[20].contractYears = -4;
    f = {};
    f.priceUpTo = "0";
    const auto negative = searchPlayers(w, f);
    ASSERT_EQ(negative.size(), 1u);
    EXPECT_TRUE(negative[0].onLoan);
}

TEST(PlayerSearch, NationalityItems) {
    World& w = buildMarketWorld();
    EXPECT_TRUE(acceptedCountries(w, "ab").empty());
    EXPECT_EQ(acceptedCountries(w, " aBc "), (std::vector<int32_t>{0}));
    EXPECT_EQ(acceptedCountries(w, "xy, abcie"), (std::vector<int32_t>{0}));
    EXPECT_TRUE(acceptedCountries(w, "xyz").empty());
    TsearchForm f;
    f.nationality = "ab";
    EXPECT_TRUE(searchPlayers(w, f).empty());
}

TEST(PlayerSearch, CancelledWatchesLeaveNoEmptyRow) {
    World& w = buildMarketWorld();
    for (int s : {3, 4}) {
        const Thrac& p = club(w, 2).players[size_t(s)];
        w.shortlist.push_back({club(w, 2).id, p.name, p.position, p.age});
    }
    TsearchForm f;
    f.lists[listWatched] = true;
    auto rows = searchPlayers(w, f);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0].watched);
    cancelWatches(w, rows);
    EXPECT_TRUE(w.shortlist.empty());
    EXPECT_FALSE(rows[1].watched);
}

TEST(PlayerSearch, ANationalCoachHasNoInterestOrLoanList) {
    World& w = buildMarketWorld();
    w.userTeamSlot = 25;
    TsearchForm f;
    f.lists[listLoan] = true;
    EXPECT_TRUE(searchPlayers(w, f).empty());
    f = {};
    f.lists[listInterest] = true;
    EXPECT_TRUE(searchPlayers(w, f).empty());
    EXPECT_FALSE(searchPlayers(w, {}).empty());
}

TEST(RecentTeams, TheFirstTwentyOneKeysSevenARow) {
    World& w = buildMarketWorld();
    EXPECT_TRUE(recentTeamTiles(w).empty());
    for (int i = 0; i < 25; ++i) w.recentTeams.push_back(i % 2 ? "beta" : "dolni");
    w.recentTeams[3] = "neni";  // a club the lookup cannot load is left out
    const auto tiles = recentTeamTiles(w);
    ASSERT_EQ(tiles.size(), 20u);
    EXPECT_EQ(tiles[0].caption, "DOLNI");
    EXPECT_EQ(tiles[3].key, "dolni");  // the fifth key
    EXPECT_EQ(tiles[7].left, 30);
    EXPECT_EQ(tiles[7].top, 90 + 181);
    EXPECT_EQ(tiles[19].left, 30 + 5 * 181);
    EXPECT_EQ(tiles[19].top, 90 + 2 * 181);
    w.recentTeams[3] = "beta";
    EXPECT_EQ(recentTeamTiles(w).size(), 21u);
    EXPECT_EQ(w.recentTeams.size(), 25u);
}

}  // namespace kvr::test
