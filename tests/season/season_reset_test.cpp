/*
 * Checks what is cleared, kept or recalculated between two seasons. Each test loads the season-end
 * world, plants recognisable values in players and clubs, runs one step of the change and reads
 * the values back. Slot 1 holds the user's club, which keeps things that the computer's clubs
 * lose, so the tests compare it with other slots.
 */
#include "season/season_reset.h"

#include <gtest/gtest.h>

#include "season_end_fixtures.h"
#include "world/lookups.h"
#include "world/strength.h"

namespace kvr {
namespace {

class SeasonReset : public ::testing::Test {
  protected:
    void SetUp() override { test::loadSeasonEndWorld(); }
    void TearDown() override { resetWorld(); }
};

TEST_F(SeasonReset, PlayersStartFitAndUnmarkedButKeepTheirSuspensions) {
    World& w = world();
    // This reference and `club` are read again after the reset, which must therefore clear players
    // and clubs in place.
    Thrac& p = w.leagueTeams[4].players[6];
    p.injury = 3;
    p.condition = 41.5;
    p.leagueGoals = 9;
    p.yellows = 2;
    p.leagueBan = 2;
    p.cupBan = 1;
    p.continentalBan = 3;
    p.seasonNote = "poznámka";
    p.duels = 77;
    Ttym& club = w.leagueTeams[4];
    club.stadiumFund = 40000;
    club.finance = {1, 2, 3, 4, 5, 6, 7, 8};
    club.arrivals = {{"Příchozí *1", 24, 5, 150000}};
    club.sales[3].state = 1;
    club.swaps[2].state = 2;
    club.position = 4;
    w.leagueTeams[1].stadiumFund = 80000;
    w.scouts = {{"Skaut", 0, -1, -1, 0, 0, false, 0}};
    w.dailyTransfers = {{"Přestup *9", 1, 2, 120000}};
    w.talentsHighCount = 4;
    resetSeasonStatistics(w);
    EXPECT_EQ(p.injury, 0);
    EXPECT_EQ(p.condition, 100.0);
    EXPECT_EQ(p.leagueGoals + p.yellows + p.duels, 0);
    EXPECT_TRUE(p.seasonNote.empty());
    EXPECT_EQ(p.leagueBan, 2);
    EXPECT_EQ(p.cupBan, 1);
    EXPECT_EQ(p.continentalBan, 3);
    EXPECT_EQ(club.stadiumFund, 0);
    // The user's stadium fund survives the new season, while the one in slot 4 drops to 0.
    EXPECT_EQ(w.leagueTeams[1].stadiumFund, 80000);
    EXPECT_EQ(club.finance, (std::array<int64_t, 8>{}));
    EXPECT_TRUE(club.arrivals.empty());
    EXPECT_EQ(club.sales[3].state, 0);
    EXPECT_EQ(club.swaps[2].state, 0);
    EXPECT_EQ(club.position, 0);
    EXPECT_TRUE(w.scouts.empty());
    EXPECT_TRUE(w.dailyTransfers.empty());
    EXPECT_EQ(w.talentsHighCount, 0);
}

TEST_F(SeasonReset, OriginsDriftRarelyAndStayWithinTheirRange) {
    World& w = world();
    const Ttym& team = w.leagueTeams[3];
    const int32_t id = team.id;
    int changes = 0;
    rng().setSeed(5);
    // Both ends of the allowed range and a value well inside it. From 440 or 1045 a step of 22
    // outwards is held back, while from 700 both directions are free.
    for (int32_t start : {440, 1045, 700}) {
        for (int i = 0; i < 4000; ++i) {
            // Put back before each call, so that a difference is one single step and not a sum of
            // several.
            w.teamOrigins[size_t(id)] = start;
            driftTeamOrigin(w, team);
            const int32_t o = w.teamOrigins[size_t(id)];
            EXPECT_TRUE(o >= 440 && o <= 1045) << o;
            if (o != start) {
                ++changes;
                EXPECT_EQ(std::abs(o - start), 22);
            }
        }
    }
    // One chance in 40, and at the ends of the range half the moves are held back.
    EXPECT_GT(changes, 150);
    EXPECT_LT(changes, 300);
    // A reserve team's origin never moves.
    w.teamNames[toLower(team.key.str())] += " B";
    for (int i = 0; i < 400; ++i) driftTeamOrigin(w, team);
    EXPECT_EQ(w.teamOrigins[size_t(id)], 700);
}

TEST_F(SeasonReset, SquadsAreRefreshedForTheNewSeason) {
    World& w = world();
    Ttym& user = w.leagueTeams[1];
    Ttym& other = w.leagueTeams[2];
    Thrac& inTransition = other.players[3];
    // Two rounds of 1500 are still outstanding, so the refreshed value must be the calculated one
    // plus 3000.
    inTransition.valueRounds = 2;
    inTransition.valueStep = 1500;
    Thrac& youth = other.players[4];
    youth.value = 12;
    other.players[5].shirtNumber = 77;
    other.players[5].keepNumber = false;
    other.players[6].shirtNumber = 66;
    other.players[6].keepNumber = true;
    user.players[5].shirtNumber = 77;
    user.players[7].talentScouting = 3;
    // The names are copied as strings before the refresh, because afterwards a slot may hold
    // another player.
    const std::string transition = inTransition.name.str(), young = youth.name.str();
    const std::string numbered = other.players[5].name.str(), keeps = other.players[6].name.str();
    refreshSquads(w);
    // The computer's line-up may have moved them: find them by name.
    const Thrac& t = other.players[size_t(playerSlotByName(other, transition))];
    EXPECT_EQ(t.value, playerValue(t.level, t.fs, t.ts) + 3000);
    EXPECT_EQ(other.players[size_t(playerSlotByName(other, young))].value, 12);
    EXPECT_NE(other.players[size_t(playerSlotByName(other, numbered))].shirtNumber, 77);
    EXPECT_EQ(other.players[size_t(playerSlotByName(other, keeps))].shirtNumber, 66);
    // The user's squad is read by slot, as its order is left alone. Its number 77 stays, while the
    // computer's club gives up the same number unless keepNumber is set.
    EXPECT_EQ(user.players[5].shirtNumber, 77);
    EXPECT_EQ(user.players[7].talentScouting, 100);
    for (int32_t s = 1; s <= playerCount(other); ++s) {
        EXPECT_GE(other.players[size_t(s)].form, 0);
        EXPECT_LE(other.players[size_t(s)].form, 20);
    }
}

}  // namespace
}  // namespace kvr
