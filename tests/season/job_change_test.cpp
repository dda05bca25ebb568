/*
 * Follows the user's change of club at the season's end. decideJobChange leaves its result in
 * newTeamLeague and newTeamRow, and changeTeam then carries it out; row 0 means no move and row 25
 * the national team. The choice can come from a scenario, a random draw in batch simulation or the
 * offers of the season's evaluation. handOverToComputer is also tested alone, as is the rule for
 * showing the final tables. A scripted port answers in place of the screens and records what was
 * shown.
 */
#include "season/job_change.h"

#include <gtest/gtest.h>

#include "season/final_tables.h"
#include "season_end_checks.h"
#include "season_end_fixtures.h"
#include "world/lookups.h"
#include "world/money.h"
#include "world/scripted_ui_port.h"
#include "world/strength.h"

namespace kvr {
namespace {

// Each test starts from a freshly loaded world whose final tables are already made. keys_ holds
// the club keys from before the move, as the reference for the consistency check after it.
class JobChange : public ::testing::Test {
  protected:
    void SetUp() override { start({}); }
    void TearDown() override { resetWorld(); }

    void start(const test::SeasonEndWorldOptions& options) {
        test::loadSeasonEndWorldAfterTables(options);
        // Must follow the load, since the keys are read from the global world.
        keys_ = test::allClubKeys(world());
    }
    std::multiset<std::string> keys_;
};

TEST_F(JobChange, AMoveWithinTheLeagueChangesOnlyTheUsersSlot) {
    World& w = world();
    std::vector<int64_t> money;
    for (int32_t s = 1; s <= w.currentLeague.clubCount; ++s) money.push_back(w.leagueTeams[size_t(s)].money);
    const int32_t contract = w.leagueTeams[4].players[2].contractYears;
    const std::string key = w.leagueTeams[4].key.str();
    w.newTeamLeague = test::activeLeagueIndex(w);
    w.newTeamRow = 4;
    changeTeam(w);
    EXPECT_EQ(w.userTeamSlot, 4);
    // Slot s was stored at index s-1. Slot 1, the club left behind, is not compared, because a
    // handover pays the stadium fund into the club's money.
    for (int32_t s = 2; s <= w.currentLeague.clubCount; ++s)
        EXPECT_EQ(w.leagueTeams[size_t(s)].money, money[size_t(s - 1)]);
    EXPECT_EQ(w.leagueTeams[4].players[2].contractYears, contract);
    test::expectConsistentWorld(w, keys_, key);
}

TEST_F(JobChange, AMoveIntoAnotherLeagueSetsUpAllItsClubsAfresh) {
    World& w = world();
    const int32_t target = test::leagueNumber(w, "svk1");
    const std::string key = w.leagues[size_t(target)].clubs[5].key.str();
    // Copied before the move, because changeTeam refills leagueTeams with the clubs of the new
    // league.
    const std::string oldKey = w.leagueTeams[1].key.str();
    w.leagueTeams[1].stadiumFund = 30000;
    const int64_t oldMoney = w.leagueTeams[1].money;
    // A lineup saved at the old club must not stay active after the move.
    w.savedLineups[0].active = true;
    w.newTeamLeague = target;
    w.newTeamRow = 5;
    changeTeam(w);
    EXPECT_EQ(w.currentLeague.code.str(), "svk1");
    EXPECT_FALSE(w.savedLineups[0].active);
    test::expectConsistentWorld(w, keys_, key);
    for (int32_t s = 1; s <= w.currentLeague.clubCount; ++s) {
        const Ttym& t = w.leagueTeams[size_t(s)];
        EXPECT_EQ(t.money, startingBalance(t));
        EXPECT_EQ(t.style.str(), "n");
        EXPECT_EQ(t.aggression, 50);
        for (int32_t p = 1; p <= playerCount(t); ++p) {
            EXPECT_EQ(t.players[size_t(p)].level, w.currentLeague.level);
            EXPECT_GE(t.players[size_t(p)].contractYears, 1);
        }
    }
    // The cup final's stadium follows the new league's country.
    EXPECT_EQ(w.cupFinalStadium.str(), nationalStadiumInfo("SVK", "n"));
    // The old club went to the computer with its stadium fund paid back; the store keeps no money.
    EXPECT_GT(w.teamOrigins[size_t(teamIndexByKey(oldKey))], 0);
    (void)oldMoney;
}

TEST_F(JobChange, TheOldClubsBenchTakesTheComputersShape) {
    World& w = world();
    Ttym& old = w.leagueTeams[1];
    old.stadiumFund = 40000;
    const int64_t money = old.money;
    // Bench 13..16 in the wrong order.
    std::swap(old.players[13], old.players[16]);
    handOverToComputer(w, 1);
    // Slots 13 to 16 must hold O, Z, Z, U in this order; the swap above put the players of 13 and
    // 16 in each other's place.
    const char* wanted[4] = {"O", "Z", "Z", "U"};
    for (int32_t s = 13; s <= 16; ++s) EXPECT_EQ(old.players[size_t(s)].position.str(), wanted[s - 13]) << s;
    EXPECT_EQ(old.stadiumFund, 0);
    // The fund is scaled by league before it is added, so the club does not simply gain 40000.
    EXPECT_EQ(old.money, money + scaleByLeague(40000));
    EXPECT_EQ(w.teamOrigins[size_t(old.id)], teamStrength(old) - 0 * 0);
}

TEST_F(JobChange, AScenarioMovesTheUserAtTheSeasonItNames) {
    World& w = world();
    ScopedScriptedPort port;
    w.scenarioMode = true;
    w.scenario.goals = {{"penize", "5000000", 9, false}};
    const int32_t target = test::leagueNumber(w, "cze2");
    const std::string club = w.leagues[size_t(target)].clubs[3].key.str();
    // The end of the second season: the third is about to start.
    w.scenario.changes = {{"prestup", club, "3"}, {"prestup", "cze", "4"}};
    decideJobChange(w);
    EXPECT_EQ(w.newTeamLeague, target);
    EXPECT_EQ(w.newTeamRow, 3);
    ASSERT_EQ(port.evaluations.size(), 1u);
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_EQ(port.boxes[0].title, "Scénář");
    EXPECT_EQ(port.boxes[0].text, "V příští sezóně budete působit v týmu " + w.teamNames[club] + ".");
    // A country key (the first country's too) names its national team.
    w.seasonIndex = 3;
    // seasonIndex 3 needs a record at index 3, hence four entries.
    w.seasons.resize(4);
    // Index 0 is a valid country here, so this case fails if 0 is taken to mean that no country
    // was found.
    ASSERT_EQ(countryIndex("CZE"), 0);
    decideJobChange(w);
    EXPECT_EQ(w.newTeamRow, 25);
    // A national team has no league of its own, so the country's first league is given with row
    // 25.
    EXPECT_EQ(w.newTeamLeague, w.countries[0].leagues.front());
    changeTeam(w);
    EXPECT_EQ(w.userTeamSlot, 25);
    EXPECT_EQ(w.leagueTeams[25].id, w.countries[0].nationalTeamId);
    EXPECT_EQ(w.nationalStyle.str(), "n");
}

TEST_F(JobChange, BatchSimulationMovesTheUserToARandomOtherClub) {
    World& w = world();
    ScopedScriptedPort port;
    w.simulationMode = true;
    w.simulationMovesUser = true;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        rng().setSeed(seed);
        decideJobChange(w);
        // The bounds are asserted because both values index the arrays below; league 0 is not a
        // real league.
        ASSERT_GE(w.newTeamLeague, 1);
        ASSERT_LT(w.newTeamLeague, w.leagueCount);
        ASSERT_GE(w.newTeamRow, 1);
        // Clubs are compared by team id, as the same row number occurs in every league.
        EXPECT_NE(w.leagues[size_t(w.newTeamLeague)].clubs[size_t(w.newTeamRow)].teamId, w.leagueTeams[1].id);
    }
    EXPECT_TRUE(port.evaluations.empty());
    w.simulationMovesUser = false;
    decideJobChange(w);
    // The last pass of the loop left a row of at least 1, so this also shows that an earlier
    // choice is cleared.
    EXPECT_EQ(w.newTeamRow, 0);
}

TEST_F(JobChange, TheEvaluationsChoiceBecomesTheNextTeam) {
    World& w = world();
    ScopedScriptedPort port;
    w.seasons[size_t(w.seasonIndex - 1)].rating = 2;
    // The answer is an index into the offers: with three offers it is 2, the last.
    port.evaluationChooser = [](const SeasonEvaluation& e) { return int(e.offers.size()) - 1; };
    decideJobChange(w);
    ASSERT_EQ(port.evaluations.size(), 1u);
    const Tnabidka& chosen = port.evaluations[0].offers.back();
    EXPECT_EQ(w.newTeamLeague, chosen.league);
    // An offer names its club by team id while the move needs a row, so the row is checked by
    // looking the id up again.
    EXPECT_EQ(w.leagues[size_t(chosen.league)].clubs[size_t(w.newTeamRow)].teamId, chosen.club);
}

TEST_F(JobChange, TheFinalTablesShowInBatchSimulationOnlyWhenAsked) {
    World& w = world();
    ScopedScriptedPort port;
    // Starts as true so that the check below fails if the chooser never runs.
    bool simulationWhileShown = true;
    port.finalTablesChooser = [&](const std::vector<int32_t>&) {
        simulationWhileShown = w.simulationMode;
        return 0;
    };
    w.simulationMode = true;
    showSeasonFinalTables(w);
    EXPECT_EQ(port.finalTablesShown, 0);
    w.showFinalTablesInSimulation = true;
    showSeasonFinalTables(w);
    EXPECT_EQ(port.finalTablesShown, 1);
    // Simulation mode is switched off while the tables are on screen and restored afterwards.
    EXPECT_FALSE(simulationWhileShown);
    EXPECT_TRUE(w.simulationMode);
    w.simulationMode = false;
    showSeasonFinalTables(w);
    EXPECT_EQ(port.finalTablesShown, 2);
}

}  // namespace
}  // namespace kvr
