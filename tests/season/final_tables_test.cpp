/*
 * Checks how the season's final tables are made and how league rows are put into that order. The
 * fixture tests share the global world: positions or strengths go in, buildFinalTables writes club
 * names by league and place, and putLeaguesInFinalOrder then lines the club rows up with those
 * places. The user's league is judged by the positions set on its teams, the other leagues by team
 * strength plus a small draw. The sort that settles ties is tested on bare score lists, without a
 * world.
 */
#include "season/final_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "season_end_fixtures.h"
#include "world/strength.h"

namespace kvr {
namespace {

TEST(FinalTables, TheExchangeSortFixesTheOrderOfTies) {
    const struct {
        std::vector<int32_t> scores;
        // Zero-based indices into scores, highest score first: scores 5, 3, 5 give 0, 2, 1, so the
        // two fives keep their input order.
        std::vector<int32_t> order;
    } cases[] = {
        {{7, 7, 7}, {0, 1, 2}},  // n passes over equal scores give the rows back in order
        {{2, 2}, {0, 1}},       {{5, 3, 5}, {0, 2, 1}}, {{1, 2, 3}, {2, 1, 0}}, {{4}, {0}}, {{}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(exchangeSortOrder(c.scores), c.order) << ::testing::PrintToString(c.scores);
}

class FinalTablesWorld : public ::testing::Test {
  protected:
    void SetUp() override { test::loadSeasonEndWorld(); }
    void TearDown() override { resetWorld(); }
};

TEST_F(FinalTablesWorld, EveryLeagueEndsInAPermutationOfItsClubsAndStrengthDecidesBeyondTheDraw) {
    World& w = world();
    buildFinalTables(w);
    // League and place numbers start at 1, and leagueCount is one past the last league.
    for (int32_t b = 1; b < w.leagueCount; ++b) {
        const Tliga& league = w.leagues[size_t(b)];
        SCOPED_TRACE(league.code.str());
        // Multisets keep repeated names, so a club placed twice or dropped shows up as a
        // difference.
        std::multiset<std::string> names, placed;
        for (int32_t r = 1; r <= league.clubCount; ++r) names.insert(league.clubs[size_t(r)].name.str());
        for (int32_t k = 1; k <= league.clubCount; ++k)
            placed.insert(w.finalTables[size_t(b)][size_t(k)].str());
        EXPECT_EQ(names, placed);
        for (int32_t k = league.clubCount + 1; k <= 24; ++k)
            EXPECT_TRUE(w.finalTables[size_t(b)][size_t(k)].empty());
        // The user's league takes its order from the positions played, so the strength bound does
        // not apply to it.
        if (league.code == w.currentLeague.code) continue;
        // The draw adds 0..2: a club three levels stronger always ends above.
        std::vector<int32_t> averages;
        Ttym team;
        for (int32_t k = 1; k <= league.clubCount; ++k) {
            // The table stores only names, so the club's key is looked up from league code and
            // name before its team can be loaded.
            findTeam(leagueTeamKeyByName(league.code.str(), w.finalTables[size_t(b)][size_t(k)].str()), team);
            averages.push_back(teamAverage(team));
        }
        // Checks each pair, not just neighbours. An average of 60 may stand above 62, since 60 + 2
        // ties 62 + 0, but not above 63.
        for (size_t i = 0; i < averages.size(); ++i)
            for (size_t j = i + 1; j < averages.size(); ++j)
                EXPECT_LT(averages[j], averages[i] + 3) << i << " " << j;
    }
}

TEST_F(FinalTablesWorld, TheUsersLeagueEndsAsPlayedAndHisSlotFollowsHisTeam) {
    World& w = world();
    const int32_t n = w.currentLeague.clubCount;
    const std::string userKey = w.leagueTeams[1].key.str();
    // The user's team (slot 1) third, the others after it in reverse slot order.
    w.leagueTeams[1].position = 3;
    // Place 3 is skipped because the user holds it: slot n gets 1, n-1 gets 2, n-2 gets 4, and
    // slot 2 ends last.
    int32_t next = 1;
    for (int32_t s = n; s >= 2; --s) {
        if (next == 3) ++next;
        w.leagueTeams[size_t(s)].position = int8_t(next++);
    }
    buildFinalTables(w);
    putLeaguesInFinalOrder(w);
    EXPECT_EQ(w.userTeamSlot, 3);
    EXPECT_EQ(w.leagueTeams[3].key.str(), userKey);
    const int32_t index = test::leagueNumber(w, "cze1");
    for (int32_t k = 1; k <= n; ++k) {
        EXPECT_EQ(w.leagueTeams[size_t(k)].position, k);
        EXPECT_EQ(w.leagues[size_t(index)].clubs[size_t(k)].key, w.leagueTeams[size_t(k)].key);
        EXPECT_EQ(w.currentLeague.clubs[size_t(k)].key, w.leagueTeams[size_t(k)].key);
        EXPECT_EQ(w.finalTables[size_t(index)][size_t(k)].str(), w.leagueTeams[size_t(k)].name.str());
    }
    // Every other league's rows are its final places.
    for (int32_t b = 1; b < w.leagueCount; ++b)
        for (int32_t k = 1; k <= w.leagues[size_t(b)].clubCount; ++k)
            EXPECT_EQ(w.leagues[size_t(b)].clubs[size_t(k)].name.str(),
                      w.finalTables[size_t(b)][size_t(k)].str());
}

TEST_F(FinalTablesWorld, PositionsOfALeagueNotPlayedToItsEndStillGiveEveryClubOnePlace) {
    World& w = world();
    // Slots 3, 6, 9 and so on all claim place 2 and the rest have no place, so the table has to be
    // completed from conflicting input.
    for (int32_t s = 1; s <= w.currentLeague.clubCount; ++s)
        w.leagueTeams[size_t(s)].position = s % 3 == 0 ? 2 : 0;
    buildFinalTables(w);
    const int32_t index = test::leagueNumber(w, "cze1");
    std::set<std::string> placed;
    for (int32_t k = 1; k <= w.currentLeague.clubCount; ++k)
        placed.insert(w.finalTables[size_t(index)][size_t(k)].str());
    EXPECT_EQ(int32_t(placed.size()), w.currentLeague.clubCount);
    // Of the slots claiming place 2, the lowest one gets it.
    EXPECT_EQ(w.finalTables[size_t(index)][2].str(), w.leagueTeams[3].name.str());
}

}  // namespace
}  // namespace kvr
