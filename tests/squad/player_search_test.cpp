// The player search on the small market world, and the recently viewed clubs.
#include "squad/player_search.h"

#include <gtest/gtest.h>

#include <functional>

#include "market/market_fixture.h"
#include "squad/recent_teams.h"
#include "support/least_new_game.h"
#include "support/sample_world.h"
#include "world/formatting.h"
#include "world/lookups.h"
#include "world/nickname.h"

namespace kvr::test {

// Exercises the player search from its texts, page counts and filters to keeping found rows up to
// date, and then the tiles of recently viewed clubs. searchPlayers takes a world and a form and
// returns rows, which searchRowCells turns into column texts. Marks of running talks come
// afterwards, page by page, from an index built over the world. refreshClubRows later brings the
// rows of one club up to date in the same vector. The tests change the world freely, so those that
// need one set it up afresh first.
TEST(PlayerSearch, FoundLineAndPages) {
    EXPECT_EQ(foundText(0), "Žádný hráč nebyl nalezen.");
    EXPECT_EQ(foundText(1), "Nalezen 1 hráč");
    EXPECT_EQ(foundText(3), "Nalezeni 3 hráči");
    EXPECT_EQ(foundText(5), "Nalezeno 5 hráčů");
    // The count is every player found, and says so when the pages reach only the first rows.
    EXPECT_EQ(foundText(460), "Nalezeno 460 hráčů");
    EXPECT_EQ(foundText(461), "Nalezeno 461 hráčů, zobrazeno prvních 460");
    EXPECT_EQ(foundText(2345), "Nalezeno 2345 hráčů, zobrazeno prvních 460");
    // A page holds 23 rows, so the 24th opens a second page. 461 rows would need 21 pages (20 * 23
    // = 460), but the count stops at 20.
    EXPECT_EQ(searchPageCount(23), 1);
    EXPECT_EQ(searchPageCount(24), 2);
    EXPECT_EQ(searchPageCount(461), 20);
    EXPECT_EQ(searchPageCount(500), 20);
}

TEST(PlayerSearch, EveryLeagueStrongestFirstAndTheFilters) {
    World& w = buildMarketWorld();
    TsearchForm f;
    const auto all = searchPlayers(w, f);
    // Four clubs of 24 players in the league, then 2 * 22 and 22 in the two other leagues: 96 + 44
    // + 22 = 162 rows.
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
    // A negative value marks a lent player, which is why the one row found below has onLoan set.
    club(w, 2).players[20].contractYears = -4;
    f = {};
    f.priceUpTo = "0";
    const auto negative = searchPlayers(w, f);
    ASSERT_EQ(negative.size(), 1u);
    EXPECT_TRUE(negative[0].onLoan);
}

// The callback gets the clubs done so far and the clubs in all. Leagues outside the chosen region
// are not walked club by club but still have to be counted, or the gauge would stop short of its
// end.
TEST(PlayerSearch, TheGaugeCountsEveryClubOnce) {
    World& w = buildMarketWorld();
    for (int region : {0, 3}) {
        TsearchForm f;
        f.regionItem = region;  // "Liga" leaves two leagues out: they count at once
        int32_t last = 0, total = 0, calls = 0;
        searchPlayers(w, f, [&](int32_t done, int32_t all) {
            EXPECT_GT(done, last);
            last = done;
            total = all;
            ++calls;
        });
        EXPECT_EQ(total, 4 + 2 + 1);
        EXPECT_EQ(last, total);
        // Region 0 reports after each of the 7 clubs. Region 3 reports its 4 clubs singly and the
        // skipped leagues, of 2 and 1 clubs, in one step each: 6 calls that still add up to 7.
        EXPECT_EQ(calls, region == 0 ? 7 : 4 + 1 + 1);
    }
}

// Stored as the world has him, or with the running mark a new game gives the players of other
// leagues than the user's.
TEST(PlayerSearch, TheNicknameFindsHisPlayerAlone) {
    for (const std::string& stored :
         {std::string(kNicknamedPlayer), std::string(kNicknamedPlayer) + "*1234"}) {
        World& w = buildMarketWorld();
        club(w, 3).players[7].name = stored;
        club(w, 4).players[7].name = "Vavřinec ,Hromádkovský*7";  // a longer name is another man
        TsearchForm f;
        for (const char* text : {"hromotluk", "HROMOTLUK", "Hromotluk"}) {
            f.nameText = text;
            const auto rows = searchPlayers(w, f);
            ASSERT_EQ(rows.size(), 1u) << text << " " << stored;
            EXPECT_EQ(rows[0].name.str(), stored);
        }
        f.nameText = "hromotlu";  // the nickname whole, not a part of it
        EXPECT_TRUE(searchPlayers(w, f).empty()) << stored;
        f.nameText = "hromadk";  // his own name still finds him (and the other man)
        EXPECT_EQ(searchPlayers(w, f).size(), 2u) << stored;
    }
}

// Checks the data as much as the search: after a new game is set up from the sample world, the
// nickname must still lead to exactly one player, stored without a running mark.
TEST(PlayerSearch, TheSampleWorldHasTheNicknamedPlayer) {
    resetWorld();
    loadWorldDatabase(sampleWorld());
    const std::string key = world().leagues.at(1).clubs.at(1).key.str();
    World& w = startLeastNewGame(sampleWorld(), key, 7);
    TsearchForm f;
    f.nameText = kNicknameText;
    const auto rows = searchPlayers(w, f);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].name.str(), kNicknamedPlayer);
    EXPECT_EQ(rows[0].nationality.str(), "CZE");
    resetWorld();
}

// Items are split at commas, and blanks around them and the case of letters do not matter. Two
// letters are not enough for a match, so in "xy, abcie" only the second item counts. A text that
// matches no country finds nobody; it does not switch the filter off.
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

// cancelWatches works on both sides at once: the entries leave the shortlist and the rows lose
// their flag, so the shown list agrees with the world without a new search.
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

// Slot 25 puts the user in charge of a national team. The loan and interest filters then find
// nobody, while the plain search at the end shows that the world does have players.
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

// A row of the search after its club's team screen reads as a new search would show it, whatever
// came up or went while the screen was open.
struct RefreshCase {
    const char* what;
    int slot;  // the club's slot in the league, 0 for "dolni" of the league below
    // The first function prepares the world ahead of the first search and may be left empty. The
    // second makes the change between that search and the refresh; it is called without a test, so
    // a case has to supply it.
    std::function<void(World&, const Text<40>&player)> before, after;
    // Expected text of cell 12. Listings and talks held in the clubs' own slots have a leading
    // "!", while a price from the market list stands without it.
    const char* column12;
    bool negotiation, market;
};

Ttym& alfa(World& w) {
    return club(w, 1);
}

const RefreshCase kRefreshCases[] = {
    {"listed in the user's league",
     2,
     {},
     [](World& w, const Text<40>& p) {
         // State 1 in a sales slot is a plain listing. The bids in the cases below have state 2
         // and name the bidder's club and league.
         club(w, 2).sales[1] = {"", "", 500000, 1, p};
     },
     "!500,000€",
     false,
     true},
    {"a bid from a club of the league",
     2,
     {},
     [](World& w, const Text<40>& p) {
         club(w, 2).sales[1] = {"gama", "abc1", 600000, 2, p};
     },
     "!600,000€",
     true,
     true},
    {"an unasked bid from outside the league",
     2,
     {},
     [](World& w, const Text<40>& p) {
         club(w, 2).sales[1] = {"cizi", "jine*", 700000, 2, p};
     },
     "!700,000€",
     true,
     false},
    {"the listing withdrawn", 2,
     [](World& w, const Text<40>& p) {
         club(w, 2).sales[1] = {"", "", 500000, 1, p};
     },
     [](World& w, const Text<40>&) { club(w, 2).sales[1] = {}; }, "", false, false},
    {"on the market list",
     0,
     {},
     [](World& w, const Text<40>& p) {
         // The market list names a club by its place, here row 1 of league 2, and not by its key.
         w.marketList[1] = {1, 2, p, 800000};
     },
     "800,000€",
     false,
     true},
    {"off the market list", 0,
     [](World& w, const Text<40>& p) {
         w.marketList[1] = {1, 2, p, 800000};
     },
     [](World& w, const Text<40>&) { w.marketList[1] = {}; }, "", false, false},
    {"the user's offer",
     2,
     {},
     [](World& w, const Text<40>& p) {
         alfa(w).purchases[1] = {"beta", "abc1", 900000, 1, p};
     },
     "!900,000€",
     true,
     false},
    {"the user's offer to a club of another league",
     0,
     {},
     [](World& w, const Text<40>& p) {
         // The entry is made only in the user's purchases, so a refresh for the other club has to
         // look there as well.
         alfa(w).purchases[1] = {"dolni", "abc2", 300000, 1, p};
     },
     "!300,000€",
     true,
     false},
    {"the user's offer for a listed player", 2,
     [](World& w, const Text<40>& p) {
         club(w, 2).sales[1] = {"", "", 500000, 1, p};
     },
     [](World& w, const Text<40>& p) {
         // One deal is written on both sides. The bid of 450,000 replaces the asking price of
         // 500,000, and the row carries the talks mark and the market mark together.
         club(w, 2).sales[1] = {"alfa", "abc1", 450000, 2, p};
         alfa(w).purchases[1] = {"beta", "abc1", 450000, 1, p};
     },
     "!450,000€", true, true},
    {"a swap",
     2,
     {},
     [](World& w, const Text<40>& p) {
         SwapSlot swap;
         swap.club = "beta";
         swap.league = "abc1";
         swap.state = 1;
         swap.ownPlayer = alfa(w).players[20].name;
         swap.partnerPlayer = p;
         alfa(w).swaps[1] = swap;
     },
     "!Výměna",
     true,
     false},
    {"the talks ended", 2,
     [](World& w, const Text<40>& p) {
         alfa(w).purchases[1] = {"beta", "abc1", 900000, 1, p};
     },
     [](World& w, const Text<40>&) { alfa(w).purchases[1] = {}; }, "", false, false},
};

TEST(PlayerSearch, ARefreshedRowReadsAsANewSearch) {
    for (const RefreshCase& c : kRefreshCases) {
        SCOPED_TRACE(c.what);
        World& w = buildMarketWorld();
        const std::string key = c.slot ? club(w, c.slot).key.str() : kLowerKeys[0];
        // findTeam fills a copy, so it is called again after the change; otherwise refreshClubRows
        // would be handed the club as it was before.
        Ttym team;
        findTeam(key, team);
        const Text<40> player = team.players[12].name;
        if (c.before) c.before(w, player);
        std::vector<SearchResult> rows = searchPlayers(w, {});
        std::unordered_map<std::string, std::string> index;
        buildNegotiationIndex(index, false);
        // Talks are marked one page at a time. The 162 rows make 8 pages, the last with a single
        // row (7 * 23 = 161), and the player may be on any of them.
        for (int page = 0; page < searchPageCount(rows.size()); ++page)
            markPageNegotiations(w, rows, page, index);
        // Another club's row stays as it was.
        const auto other =
            std::find_if(rows.begin(), rows.end(), [](const SearchResult& r) { return r.teamKey == "gama"; });
        // This iterator is read again after the refresh, so refreshClubRows must change the rows
        // in place and not add or remove any.
        ASSERT_NE(other, rows.end());
        const std::vector<std::string> otherCells = searchRowCells(w, *other);

        c.after(w, player);
        findTeam(key, team);
        refreshClubRows(w, rows, team);
        const auto row =
            std::find_if(rows.begin(), rows.end(), [&](const SearchResult& r) { return r.name == player; });
        ASSERT_NE(row, rows.end());
        const std::vector<std::string> cells = searchRowCells(w, *row);
        EXPECT_EQ(cells[12], c.column12);
        EXPECT_EQ(row->negotiation, c.negotiation);
        EXPECT_EQ(cells[1].find("&transfer;") != std::string::npos, c.negotiation);
        EXPECT_EQ(cells[1].find("&market;") != std::string::npos, c.market);
        EXPECT_EQ(searchRowCells(w, *other), otherCells);

        std::vector<SearchResult> fresh = searchPlayers(w, {});
        // The index still holds the talks from before the change and is emptied before it is
        // filled again.
        index.clear();
        buildNegotiationIndex(index, false);
        for (int page = 0; page < searchPageCount(fresh.size()); ++page)
            markPageNegotiations(w, fresh, page, index);
        const auto again =
            std::find_if(fresh.begin(), fresh.end(), [&](const SearchResult& r) { return r.name == player; });
        ASSERT_NE(again, fresh.end());
        EXPECT_EQ(searchRowCells(w, *again), cells);
    }
}

TEST(PlayerSearch, ARefreshedRowFollowsItsPlayer) {
    World& w = buildMarketWorld();
    std::vector<SearchResult> rows = searchPlayers(w, {});
    // Finds a row by the name in beta's squad slot. This works for the sold player too, because
    // the test leaves him in the squad and only adds his departure.
    auto rowOf = [&](int slot) {
        return std::find_if(rows.begin(), rows.end(), [&](const SearchResult& r) {
            return r.name == club(w, 2).players[size_t(slot)].name;
        });
    };
    // Sold to gama: the row names his new club.
    w.departedPlayers.push_back({club(w, 3).id, club(w, 2).players[13].name, {}, 0});
    // Lent out, and watched.
    club(w, 2).players[14].loanedTo = "dolni";
    const Thrac& watched = club(w, 2).players[15];
    w.shortlist.push_back({club(w, 2).id, watched.name, watched.position, watched.age});
    refreshClubRows(w, rows, club(w, 2));

    std::vector<std::string> cells = searchRowCells(w, *rowOf(13));
    EXPECT_EQ(rowOf(13)->teamKey, "gama");
    EXPECT_EQ(cells[10], crestMarkup(club(w, 3).id));
    EXPECT_EQ(cells[11], "FK Gama");
    cells = searchRowCells(w, *rowOf(14));
    EXPECT_TRUE(rowOf(14)->onLoan);
    EXPECT_EQ(cells[8], "Hostování");
    EXPECT_NE(cells[1].find("&host_in;"), std::string::npos);
    EXPECT_TRUE(rowOf(15)->watched);
    EXPECT_NE(searchRowCells(w, *rowOf(15))[1].find("&shortlist;"), std::string::npos);

    // Back from loan and no longer watched.
    club(w, 2).players[14].loanedTo.clear();
    w.shortlist.clear();
    refreshClubRows(w, rows, club(w, 2));
    EXPECT_FALSE(rowOf(14)->onLoan);
    EXPECT_EQ(searchRowCells(w, *rowOf(14))[8], formatInt64(rowOf(14)->price) + "€");
    EXPECT_FALSE(rowOf(15)->watched);
}

// Tiles stand seven in a row, 181 pixels apart both ways, starting at 30, 90.
TEST(RecentTeams, TheFirstTwentyOneKeysSevenARow) {
    World& w = buildMarketWorld();
    EXPECT_TRUE(recentTeamTiles(w).empty());
    for (int i = 0; i < 25; ++i) w.recentTeams.push_back(i % 2 ? "beta" : "dolni");
    w.recentTeams[3] = "neni";  // a club the lookup cannot load is left out
    const auto tiles = recentTeamTiles(w);
    // Only the first 21 keys are looked at. The one that cannot be loaded leaves 20 tiles, and the
    // 22nd key does not move up to fill the gap.
    ASSERT_EQ(tiles.size(), 20u);
    EXPECT_EQ(tiles[0].caption, "DOLNI");
    EXPECT_EQ(tiles[3].key, "dolni");  // the fifth key
    EXPECT_EQ(tiles[7].left, 30);
    EXPECT_EQ(tiles[7].top, 90 + 181);
    // 19 = 2 * 7 + 5, hence column 5 of row 2, both counted from 0.
    EXPECT_EQ(tiles[19].left, 30 + 5 * 181);
    EXPECT_EQ(tiles[19].top, 90 + 2 * 181);
    w.recentTeams[3] = "beta";
    EXPECT_EQ(recentTeamTiles(w).size(), 21u);
    EXPECT_EQ(w.recentTeams.size(), 25u);
}

}  // namespace kvr::test
