// Careers played headless from a new game on the sample world, checked after every season's end:
// the leagues, slots, store and index agree, the user sits in his slot, names are unique, squads
// whole, accounts explained, final tables and coefficients complete.
#include <gtest/gtest.h>

#include <cstdlib>

#include "mainscreen/saved_game.h"
#include "season/expiring_contracts.h"
#include "season_fixtures.h"
#include "support/career_run.h"
#include "support/sample_world.h"
#include "world/io/token_stream.h"

namespace kvr {
namespace {

void expectNoProblems(const test::CareerResult& r) {
    for (size_t i = 0; i < r.problems.size() && i < 40; ++i) ADD_FAILURE() << r.problems[i];
}

// Seasons of a career in the tests (the benchmark plays all fifty); KVR_CAREER_SEASONS overrides.
int32_t seasonsOr(int32_t seasons) {
    const char* text = std::getenv("KVR_CAREER_SEASONS");
    return text ? std::max(2, std::atoi(text)) : seasons;
}

test::CareerPlan planFor(const std::string& key, int32_t seasons) {
    test::CareerPlan plan;
    plan.world = test::sampleWorld();
    plan.key = key;
    plan.seasons = seasonsOr(seasons);
    return plan;
}

std::string firstLeagueClub(int32_t row) {
    resetWorld();
    loadWorldDatabase(test::sampleWorld());
    return world().leagues[1].clubs[size_t(row)].key.str();
}

TEST(Career, AClubCoachsSeasonsInBatchSimulation) {
    test::FixedClock clock;
    ScopedScriptedPort port;
    test::CareerPlan plan = planFor(firstLeagueClub(3), 5);
    plan.afterSeasonEnd = [](World& w, int32_t) {
        const Ttym& user = w.leagueTeams[size_t(w.userTeamSlot)];
        EXPECT_EQ(user.finance[financeSponsorsTv], startingBalance(user) / 4);
    };
    const test::CareerResult r = test::runCareer(plan, port);
    EXPECT_EQ(r.seasonEnds, plan.seasons - 1);
    expectNoProblems(r);
    EXPECT_TRUE(port.evaluations.empty());
    EXPECT_EQ(port.finalTablesShown, 0);
}

TEST(Career, EverySeasonTheBatchSimulationMovesTheUserToAnotherClub) {
    test::FixedClock clock;
    ScopedScriptedPort port;
    test::CareerPlan plan = planFor(firstLeagueClub(1), 12);
    plan.jobChanges = true;
    std::set<std::string> leagues;
    plan.afterSeasonEnd = [&](World& w, int32_t) {
        leagues.insert(w.currentLeague.code.str());
        // A new job brings no sponsor's bonus.
        EXPECT_EQ(w.leagueTeams[size_t(w.userTeamSlot)].finance[financeSponsorsTv], 0);
    };
    const test::CareerResult r = test::runCareer(plan, port);
    EXPECT_EQ(r.seasonEnds, plan.seasons - 1);
    expectNoProblems(r);
    EXPECT_GE(leagues.size(), 2u);
}

TEST(Career, ANationalCoachThroughTwoTournamentCycles) {
    test::FixedClock clock;
    ScopedScriptedPort port;
    test::CareerPlan plan = planFor("CZE", 8);
    int32_t tournaments = 0;
    plan.afterSeasonEnd = [&](World& w, int32_t) {
        EXPECT_EQ(w.userTeamSlot, 25);
        EXPECT_TRUE(w.seasons[size_t(w.seasonIndex)].national);
        EXPECT_EQ(w.seasons[size_t(w.seasonIndex)].moneyStart, 0);
        for (const TSeasonCupEntry& e : w.seasons[size_t(w.seasonIndex)].cups)
            if (e.cupId == "euro" || e.cupId == "wc" || e.cupId == "jeuro" || e.cupId == "ca") ++tournaments;
    };
    const test::CareerResult r = test::runCareer(plan, port);
    EXPECT_EQ(r.seasonEnds, plan.seasons - 1);
    expectNoProblems(r);
    if (plan.seasons >= 8) {
        EXPECT_GE(tournaments, 4);
    }
}

// A user who answers: final tables and the evaluation once a season, his expiring contracts
// renewed, refused, and (a player he must keep) cancelled and then renewed, and his stadium fund
// taken back.
TEST(Career, AUserPlaysThreeSeasons) {
    test::FixedClock clock;
    ScopedScriptedPort port;
    test::CareerPlan plan = planFor(firstLeagueClub(2), 3);
    plan.playMode = true;
    plan.returnStadiumFund = true;
    std::string obliged, released;
    plan.beforeSeasonEnd = [&](World& w) {
        Ttym& user = w.leagueTeams[size_t(w.userTeamSlot)];
        user.stadiumFund = 120000;
        obliged.clear();
        released.clear();
        for (int32_t s = 2; s <= playerCount(user); ++s) {
            Thrac& p = user.players[size_t(s)];
            if (p.value < kFirstMarketValue) continue;
            if (obliged.empty() && mustRenewContract(user, p)) {
                obliged = p.name.str();
                p.contractYears = 1;
            } else if (released.empty() && s >= 17 && !mustRenewContract(user, p)) {
                released = p.name.str();
                p.contractYears = 1;
            } else if (p.contractYears <= 1) {
                p.contractYears = 2;
            }
        }
    };
    int cancelled = 0;
    port.contractChooser = [&](const ContractRequest& r) -> ContractAnswer {
        if (r.playerName == obliged && cancelled++ % 2 == 0) return {0, 0};
        if (r.playerName == released) return {r.demandYears, r.demandSalary / 2};
        return {r.demandYears, r.demandSalary};
    };
    port.chooser = [&](const ScriptedUiPort::ShownBox& b) {
        if (b.title == "Peníze na stadion") return std::string("Ne");
        if (b.button2 == "Ne" && b.text.find("navrhnout novou") != std::string::npos)
            return std::string("Ne");
        return b.button1;
    };
    port.evaluationChooser = [](const SeasonEvaluation&) { return kStayWithTeam; };
    const test::CareerResult r = test::runCareer(plan, port);
    EXPECT_EQ(r.seasonEnds, plan.seasons - 1);
    expectNoProblems(r);
    EXPECT_EQ(port.finalTablesShown, r.seasonEnds);
    EXPECT_EQ(int32_t(port.evaluations.size()), r.seasonEnds);
    EXPECT_GE(cancelled, 2);
    int stadiumQuestions = 0, released_ = 0;
    for (const auto& b : port.boxes) {
        stadiumQuestions += b.title == "Peníze na stadion";
        released_ += b.text.rfind("Vašeho hráče angažoval tým", 0) == 0;
    }
    EXPECT_EQ(stadiumQuestions, r.seasonEnds);
    EXPECT_GE(released_, 1);
}

// What the season's end has decided by the time the final tables are shown: every league's table,
// the holders of the club competitions and who entered which stage of them.
std::string decidedBeforeTheScreen(const World& w) {
    std::string text;
    for (size_t b = 1; b < w.finalTables.size(); ++b)
        for (const auto& name : w.finalTables[b]) text += name.str() + "|";
    for (const TCupInfo& d : w.clubCupDefinitions) text += "holder " + d.holderKey.str() + "|";
    for (const auto& cup : w.clubCups)
        for (const TStageData& stage : cup->data.stages) {
            text += cup->info.id.str() + ":";
            for (const TTeamAndPath& t : stage.teams) text += std::to_string(t.teamId) + ",";
        }
    return text;
}

TEST(Career, ASeasonEndReplayedFromASaveDecidesTheSameUpToTheFinalTables) {
    test::FixedClock clock;
    ScopedScriptedPort port;
    test::CareerPlan plan = planFor(firstLeagueClub(4), 2);
    std::string bytes;
    plan.beforeSeasonEnd = [&](World& w) {
        w.showFinalTablesInSimulation = true;
        TokenWriter out;
        writeSavedGame(w, out);
        bytes = out.bytes();
        rng().setSeed(111);
    };
    std::string first;
    port.finalTablesChooser = [&](const std::vector<int32_t>&) {
        first = decidedBeforeTheScreen(world());
        return 0;
    };
    const test::CareerResult r = test::runCareer(plan, port);
    ASSERT_EQ(r.seasonEnds, 1);
    ASSERT_FALSE(first.empty());

    // The same day loaded from the save, with another generator: the same tables and entries.
    replaceWorld(readSavedGameWorld(bytes, "replay.svc", world()));
    World& w = world();
    installSeasonEnd();
    w.showFinalTablesInSimulation = true;
    rng().setSeed(999);
    std::string second;
    port.finalTablesChooser = [&](const std::vector<int32_t>&) {
        second = decidedBeforeTheScreen(world());
        return 0;
    };
    w.simulationMode = true;
    EXPECT_EQ(pressContinue(w, {}).outcome, ContinueOutcome::seasonEnded);
    w.simulationMode = false;
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace kvr
