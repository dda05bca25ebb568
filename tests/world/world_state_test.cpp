/*
 * Exercises the one shared world that resetWorld() clears and world() hands out. Each test begins
 * with a reset, since changes made through world() would otherwise carry over from the test
 * before. One dirties many kinds of member and expects a second reset to clear them, one blanks
 * parts of a team and a match by assigning the empty records, and one checks the option defaults
 * applied on top of a reset world.
 */
#include <gtest/gtest.h>

#include "world/world_state.h"

namespace kvr::test {
namespace {

TEST(WorldState, ResetGivesAFreshEmptyWorld) {
    resetWorld();
    World& w = world();
    w.userTeamSlot = 3;
    w.leagueTeams[3].name = "Team";
    w.leagueTeams[3].players[1].career.push_back({});
    w.teamStore["abc"] = std::make_unique<TTymObject>(w.leagueTeams[3]);
    w.countryCodeMap.add("CZE");
    w.inbox.push_back("news");
    w.leagueCup = std::make_unique<TCup>();
    w.marketList[1].player = "A ,B";
    w.dataFileDigests.setUnique();
    w.dataFileDigests.add("x");

    resetWorld();
    // Fetched again so that the checks don't depend on w still referring to the live world.
    World& fresh = world();
    EXPECT_EQ(fresh.userTeamSlot, 0);
    EXPECT_TRUE(fresh.leagueTeams[3].name.empty());
    EXPECT_TRUE(fresh.leagueTeams[3].players[1].career.empty());
    EXPECT_TRUE(fresh.teamStore.empty());
    EXPECT_EQ(fresh.countryCodeMap.count(), 0);
    EXPECT_TRUE(fresh.inbox.empty());
    EXPECT_EQ(fresh.leagueCup, nullptr);
    EXPECT_TRUE(fresh.marketList[1].player.empty());
    EXPECT_TRUE(fresh.dataFileDigests.isEmpty());
    EXPECT_FALSE(fresh.matchCommentary);
    EXPECT_EQ(fresh.currentMatch.attendance, 0);
}

TEST(WorldState, ClearingWithTheEmptyRecords) {
    resetWorld();
    World& w = world();
    w.matchTeams[1].name = "Home";
    w.matchTeams[1].players[2].name = "A ,B";
    w.matchTeams[1].sales[4].state = 2;
    w.matchTeams[1].sales[4] = emptyTeam.sales[4];
    EXPECT_EQ(w.matchTeams[1].sales[4].state, 0);
    w.matchTeams[1].players[2] = emptyTeam.players[2];
    // Slot 2 was the only one filled, so once it is blank the last used slot falls back to 0.
    EXPECT_EQ(lastPlayerSlot(w.matchTeams[1]), 0);
    w.matchTeams[1] = emptyTeam;
    EXPECT_TRUE(w.matchTeams[1].name.empty());
    w.currentMatch.attendance = 100;
    w.currentMatch = emptyMatch;
    EXPECT_EQ(w.currentMatch.attendance, 0);
}

TEST(WorldState, NewGameOptionDefaults) {
    resetWorld();
    applyNewGameOptionDefaults(world());
    const World& w = world();
    EXPECT_TRUE(w.matchCommentary);
    EXPECT_TRUE(w.autosaveSeasonStart);
    EXPECT_TRUE(w.autosaveSeasonEnd);
    EXPECT_FALSE(w.autosaveEachRound);
    EXPECT_FALSE(w.spareOption1);
    EXPECT_TRUE(w.spareOption9);
    EXPECT_EQ(w.nationalAggression, 50);
    EXPECT_EQ(w.nationalStyle, "n");
}

}  // namespace
}  // namespace kvr::test
