/*
 * Checks the moves between divisions at a season's end: who goes up or down, which parallel league
 * takes a relegated club, and what money and contracts the clubs keep. Each test loads the global
 * world, sets finishing places where it needs them, writes the final tables and then runs the
 * moves and the table refresh. Keys read after tablesInRowOrder list a league from winner to last
 * club, and they are noted before the run because the run changes the leagues.
 */
#include "season/promotion.h"

#include <gtest/gtest.h>

#include "season/final_tables.h"
#include "season_end_checks.h"
#include "season_end_fixtures.h"
#include "world/formatting.h"
#include "world/money.h"
#include "world/scripted_ui_port.h"
#include "world/strength.h"

namespace kvr {
namespace {

class Promotion : public ::testing::Test {
  protected:
    void TearDown() override { resetWorld(); }

    // Every league ends in its row order; the user's league by its positions.
    static void tablesInRowOrder(World& w) {
        // Leagues count from 1, hence the extra element; assigning empty tables also clears any
        // earlier ending.
        w.finalTables.assign(size_t(w.leagueCount) + 1, TFinalTable{});
        for (int32_t b = 1; b < w.leagueCount; ++b)
            for (int32_t k = 1; k <= w.leagues[size_t(b)].clubCount; ++k)
                w.finalTables[size_t(b)][size_t(k)] = w.leagues[size_t(b)].clubs[size_t(k)].name.str();
        // Comes after the loop above because it overwrites the active league's rows. The positions
        // must cover 1 to the club count without repeats, or a row would keep its old name.
        const int32_t active = test::activeLeagueIndex(w);
        for (int32_t s = 1; s <= w.currentLeague.clubCount; ++s)
            w.finalTables[size_t(active)][size_t(w.leagueTeams[size_t(s)].position)] =
                w.leagueTeams[size_t(s)].name.str();
        putLeaguesInFinalOrder(w);
    }
    // Puts the user's team (slot 1) at `place`, the others in slot order around it.
    static void userFinishes(World& w, int32_t place) {
        // For place 3, slots 2 and 3 get positions 1 and 2, slot 4 skips to 4, and the user takes
        // the gap.
        int32_t next = 1;
        for (int32_t s = 2; s <= w.currentLeague.clubCount; ++s) {
            if (next == place) ++next;
            w.leagueTeams[size_t(s)].position = int8_t(next++);
        }
        w.leagueTeams[1].position = int8_t(place);
    }
    // Row 1 becomes element 0, so [1] is the second club and back() the last.
    static std::vector<std::string> keysOf(const World& w, const std::string& code) {
        const Tliga& l = w.leagues[size_t(test::leagueNumber(w, code))];
        std::vector<std::string> keys;
        for (int32_t r = 1; r <= l.clubCount; ++r) keys.push_back(l.clubs[size_t(r)].key.str());
        return keys;
    }
    static bool holds(const World& w, const std::string& code, const std::string& key) {
        const auto keys = keysOf(w, code);
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    }
    static void run(World& w) {
        promoteAndRelegateAll(w);
        refreshLeagueTables(w);
    }
};

// The last two clubs of cze2 go down, one into each parallel league. In the third case both prefer
// cze32, so one of them has to go to cze31 against its wish.
TEST_F(Promotion, TheSecondDivisionRelegatesIntoBothParallelLeaguesAsTheLevelsFilePrefers) {
    const struct {
        const char* first;  // where the club placed last but one would rather go
        const char* last;
    } cases[] = {{"cze31", "cze32"}, {"cze32", "cze31"}, {"cze32", "cze32"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.first << " " << c.last);
        test::loadSeasonEndWorld();
        World& w = world();
        tablesInRowOrder(w);
        const std::multiset<std::string> keys = test::allClubKeys(w);
        const std::string userKey = w.leagueTeams[1].key.str();
        const auto second = keysOf(w, "cze2");
        const auto west = keysOf(w, "cze31"), east = keysOf(w, "cze32");
        const std::string down1 = second[second.size() - 2], down2 = second.back();
        Tcountry& cze = w.countries[size_t(countryIndex("CZE"))];
        // Leaves just two preferences for the country, one for each club going down, and must be
        // set before the run reads them.
        cze.levels = {{down1, c.first}, {down2, c.last}};
        run(w);
        test::expectConsistentWorld(w, keys, userKey);
        EXPECT_EQ(int32_t(keysOf(w, "cze31").size()), 7);
        EXPECT_EQ(int32_t(keysOf(w, "cze32").size()), 7);
        EXPECT_TRUE(holds(w, "cze2", west.front()));
        EXPECT_TRUE(holds(w, "cze2", east.front()));
        // Unequal answers mean that exactly one of the two clubs is in cze31, which must hold even
        // when their wishes clash.
        EXPECT_NE(holds(w, "cze31", down1), holds(w, "cze31", down2));
        if (std::string(c.first) != c.last) {
            EXPECT_TRUE(holds(w, c.first, down1));
            EXPECT_TRUE(holds(w, c.last, down2));
        }
        EXPECT_EQ(w.leagues[size_t(test::leagueNumber(w, "cze2"))].relegationAssignments.str(), "xxxx,xxxx");
        // One division at a time: the clubs cze1 relegates stay in cze2.
        const auto top = keysOf(w, "cze1");
        EXPECT_EQ(top.size(), 16u);
    }
}

// The " B" ending of the name marks the reserve team. With the winner held back, the two places
// pass to rows 2 and 3, and row 4 still stays down.
TEST_F(Promotion, AReserveTeamStaysDownWhenItsFirstTeamPlaysAbove) {
    test::loadSeasonEndWorld({"cze1", 1});
    World& w = world();
    tablesInRowOrder(w);
    const auto second = keysOf(w, "cze2");
    w.teamNames[second[0]] += " B";  // the winner of cze2 is a reserve team
    run(w);
    EXPECT_TRUE(holds(w, "cze2", second[0]));
    EXPECT_TRUE(holds(w, "cze1", second[1]));
    EXPECT_TRUE(holds(w, "cze1", second[2]));
    EXPECT_FALSE(holds(w, "cze1", second[3]));
}

TEST_F(Promotion, TheUsersTeamGoesUpWithTheActiveLeagueAndNewcomersStartAfresh) {
    test::loadSeasonEndWorld({"cze2", 1});
    World& w = world();
    ScopedScriptedPort port;
    // Must come before the final tables, which are built from these positions.
    userFinishes(w, 1);
    tablesInRowOrder(w);
    const std::multiset<std::string> keys = test::allClubKeys(w);
    // A copy, since the run refills leagueTeams with the clubs of the new league.
    const Ttym user = w.leagueTeams[size_t(w.userTeamSlot)];
    // Slot 2 holds position 2 because the user was given place 1.
    const std::string alsoUp = w.leagueTeams[2].key.str();  // second: goes up with him
    run(w);
    test::expectConsistentWorld(w, keys, user.key.str());
    EXPECT_EQ(w.currentLeague.code.str(), "cze1");
    const Ttym& now = w.leagueTeams[size_t(w.userTeamSlot)];
    EXPECT_EQ(now.money, user.money);
    EXPECT_EQ(now.players[3].contractYears, user.players[3].contractYears);
    EXPECT_EQ(now.level, 1);
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_EQ(port.boxes[0].title, user.shortName.str());
    EXPECT_EQ(port.boxes[0].text, "Váš tým postoupil!");
    for (int32_t s = 1; s <= w.currentLeague.clubCount; ++s) {
        const Ttym& t = w.leagueTeams[size_t(s)];
        // The clubs that came up keep what they had.
        if (s == w.userTeamSlot || t.key.str() == alsoUp) continue;
        // Clubs that were already in the upper league are set up anew: starting balance, contracts
        // of 1 to 5 years, and wages worked out from fs, ts and that league's level.
        EXPECT_EQ(t.style.str(), "n");
        EXPECT_EQ(t.money, startingBalance(t)) << t.key.str();
        for (int32_t p = 1; p <= playerCount(t); ++p) {
            EXPECT_GE(t.players[size_t(p)].contractYears, 1);
            EXPECT_LE(t.players[size_t(p)].contractYears, 5);
            EXPECT_EQ(t.players[size_t(p)].level, w.currentLeague.level);
            EXPECT_EQ(t.players[size_t(p)].salary,
                      playerWage(t.players[size_t(p)].fs, t.players[size_t(p)].ts, w.currentLeague.level));
        }
    }
}

// The same relegation runs twice, each time in a freshly loaded world. Simulation mode may change
// only the message, so club, money and level are checked both times.
TEST_F(Promotion, TheUsersTeamGoesDownAndOnlyOutsideBatchSimulationIsHeTold) {
    for (const bool simulation : {false, true}) {
        SCOPED_TRACE(simulation);
        test::loadSeasonEndWorld({"cze1", 1});
        World& w = world();
        ScopedScriptedPort port;
        w.simulationMode = simulation;
        userFinishes(w, w.currentLeague.clubCount);
        tablesInRowOrder(w);
        const std::multiset<std::string> keys = test::allClubKeys(w);
        const std::string userKey = w.leagueTeams[size_t(w.userTeamSlot)].key.str();
        const auto top = keysOf(w, "cze1");
        // The user is last, so this is the other club going down: with 16 clubs, index 14 is row
        // 15.
        const std::string alsoDown = top[top.size() - 2];
        const int64_t money = w.leagueTeams[size_t(w.userTeamSlot)].money;
        run(w);
        test::expectConsistentWorld(w, keys, userKey);
        EXPECT_EQ(w.currentLeague.code.str(), "cze2");
        EXPECT_TRUE(holds(w, "cze2", alsoDown));
        EXPECT_EQ(w.leagueTeams[size_t(w.userTeamSlot)].money, money);
        EXPECT_EQ(w.leagueTeams[size_t(w.userTeamSlot)].level, 2);
        EXPECT_EQ(port.boxes.size(), simulation ? 0u : 1u);
        if (!simulation) {
            EXPECT_EQ(port.boxes[0].text, "Váš tým sestoupil :(");
        }
    }
}

TEST_F(Promotion, ClubsThatStayKeepTheirMoneyAndContracts) {
    test::loadSeasonEndWorld({"cze2", 5});
    World& w = world();
    tablesInRowOrder(w);
    // Clubs are remembered by key because the run may move them to other slots.
    std::map<std::string, std::pair<int64_t, int32_t>> before;
    for (int32_t s = 3; s <= 12; ++s)
        before[w.leagueTeams[size_t(s)].key.str()] = {w.leagueTeams[size_t(s)].money,
                                                      w.leagueTeams[size_t(s)].players[2].contractYears};
    run(w);
    for (const auto& [key, kept] : before) {
        const int32_t s = test::slotOfKey(w, key);
        // Slot 0 would mean the club is no longer in the league, so the test stops before using it
        // as an index.
        ASSERT_GT(s, 0) << key;
        EXPECT_EQ(w.leagueTeams[size_t(s)].money, kept.first);
        EXPECT_EQ(w.leagueTeams[size_t(s)].players[2].contractYears, kept.second);
    }
}

}  // namespace
}  // namespace kvr
