// Careers played headless from a new game on the sample world, checked after every season's end:
// the leagues, slots, store and index agree, the user sits in his slot, names are unique, squads
// whole, accounts explained, final tables and coefficients complete.
#include <gtest/gtest.h>

#include <cstdlib>

#include "competitions/registry.h"
#include "mainscreen/saved_game.h"
#include "newgame/career_history.h"
#include "season/expiring_contracts.h"
#include "season/season_end_checks.h"
#include "season/season_rating.h"
#include "season_fixtures.h"
#include "squad/saved_lineups.h"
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

// Every day a career reaches, and the start of every season after an end, is one a saved game may
// hold: the load takes it, the running competitions included.
void expectTheLoadTakesEveryDay(test::CareerPlan& plan) {
    auto check = [](const World& w, const char* when) {
        if (const auto found = findSavedGameProblem(w))
            ADD_FAILURE() << when << " " << w.dayIndex << " of season " << w.seasonIndex << ": "
                          << found->text;
    };
    plan.afterDay = [check](World& w) { check(w, "day"); };
    plan.afterSeasonEnd = [check, then = plan.afterSeasonEnd](World& w, int32_t end) {
        check(w, "after the season's end, day");
        if (then) then(w, end);
    };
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
    expectTheLoadTakesEveryDay(plan);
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
    expectTheLoadTakesEveryDay(plan);
    const test::CareerResult r = test::runCareer(plan, port);
    EXPECT_EQ(r.seasonEnds, plan.seasons - 1);
    expectNoProblems(r);
    if (plan.seasons >= 8) {
        EXPECT_GE(tournaments, 4);
    }
}

// The final tournaments a season played (those with days in its calendar), on its last day, each
// with whether it has its winner: "euro won", "wc open", ...
std::vector<std::string> tournamentsOfTheSeason(const World& w) {
    std::vector<std::string> played;
    for (const char* id : {"euro", "jeuro", "wc", "ca"}) {
        bool hasDays = false;
        for (const TCalendarDay& d : w.calendar) hasDays = hasDays || d.code == id;
        if (!hasDays) continue;
        const TCup* cup = cupByCode(w, id);
        played.push_back(std::string(id) + (cup && cup->data.winner > 0 ? " won" : " open"));
    }
    return played;
}

// On a national-team day the other qualification groups play their round also when the day's own
// competition has none, so every final tournament fills and is played to its winner: the World Cup
// of a European club's fourth season, the Euro of a South American club's second.
TEST(Career, TheFinalTournamentsArePlayedToTheirWinners) {
    const struct {
        std::string league;  // the user coaches its first club
        uint32_t seed;
        int32_t season;  // the season of the tournament
        const char* tournament;
    } cases[] = {{"", 7, 4, "wc won"}, {"bra1", 20260714u, 2, "euro won"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tournament);
        test::FixedClock clock;
        ScopedScriptedPort port;
        resetWorld();
        loadWorldDatabase(test::sampleWorld());
        std::string key = world().leagues[1].clubs[1].key.str();
        for (int32_t d = 1; d < world().leagueCount; ++d)
            if (world().leagues[size_t(d)].code.str() == c.league)
                key = world().leagues[size_t(d)].clubs[1].key.str();
        test::CareerPlan plan;
        plan.world = test::sampleWorld();
        plan.key = key;
        plan.seed = c.seed;
        plan.seasons = c.season + 1;  // the tournament's season is played to its end
        std::vector<std::vector<std::string>> tournaments;
        plan.beforeSeasonEnd = [&](World& w) { tournaments.push_back(tournamentsOfTheSeason(w)); };
        const test::CareerResult r = test::runCareer(plan, port);
        ASSERT_EQ(int32_t(tournaments.size()), c.season);
        EXPECT_EQ(tournaments.back(), std::vector<std::string>{c.tournament});
        EXPECT_EQ(r.competitionsWithoutWinner, 0);
        expectNoProblems(r);
    }
}

// What every evaluation shows of the season just ended: its rating's word, and rows rated 1..5.
void expectEvaluationOfTheEndedSeason(const World& w, const SeasonEvaluation& e) {
    const Tsezona& ended = w.seasons[size_t(w.seasonIndex - 1)];
    EXPECT_EQ(e.rating, ended.rating);
    EXPECT_EQ(e.ratingText, seasonRatingText(ended.rating));
    EXPECT_FALSE(e.ratingText.empty());
    EXPECT_EQ(e.offerRows.size(), e.offers.size());
    for (const EvaluationRow& row : e.rows) {
        EXPECT_GE(row.rating, 1) << row.competition;
        EXPECT_LE(row.rating, 5) << row.competition;
        EXPECT_FALSE(row.target.empty()) << row.competition;
        EXPECT_FALSE(row.result.empty()) << row.competition;
    }
}

// A club coach's evaluation: the league, the national cup when the season had it, and one row for
// each club competition with a target.
void expectClubEvaluation(const World& w, const SeasonEvaluation& e) {
    expectEvaluationOfTheEndedSeason(w, e);
    const Tsezona& ended = w.seasons[size_t(w.seasonIndex - 1)];
    size_t expected = 1;
    for (const TSeasonCupEntry& c : ended.cups) {
        if (c.cupId == "n") ++expected;
        for (const TCupInfo& d : w.clubCupDefinitions)
            if (c.targetSet && d.id == c.cupId) {
                ++expected;
                break;
            }
    }
    ASSERT_FALSE(e.rows.empty());
    EXPECT_EQ(e.rows[0].competition, "Liga");
    EXPECT_EQ(e.rows.size(), expected);
    EXPECT_FALSE(e.national);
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
        saveLineup(w, 1, user);
        obliged.clear();
        released.clear();
        for (int32_t s = 2; s <= playerCount(user); ++s) {
            Thrac& p = user.players[size_t(s)];
            // Grown players who do not retire at this end.
            if (p.value < kFirstMarketValue || p.age < 20 || p.age > 30) continue;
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
    std::set<std::string> halfOffered;
    port.contractChooser = [&](const ContractRequest& r) -> ContractAnswer {
        if (r.playerName == obliged && cancelled++ % 2 == 0) return {0, 0};
        // Half his demand once; a player the squad comes to need by then is asked again and kept.
        if (r.playerName == released && halfOffered.insert(released).second)
            return {r.demandYears, r.demandSalary / 2};
        return {r.demandYears, r.demandSalary};
    };
    port.chooser = [&](const ScriptedUiPort::ShownBox& b) {
        if (b.title == "Peníze na stadion") return std::string("Ne");
        if (b.button2 == "Ne" && b.text.find("navrhnout novou") != std::string::npos)
            return std::string("Ne");
        return b.button1;
    };
    // Checked as shown, against the world the season's end shows it from.
    port.evaluationChooser = [](const SeasonEvaluation& e) {
        expectClubEvaluation(world(), e);
        return kStayWithTeam;
    };
    // The user stays with his club, and still every season starts without saved line-ups.
    plan.afterSeasonEnd = [](World& w, int32_t) {
        for (const SavedLineup& l : w.savedLineups) {
            EXPECT_FALSE(l.active);
            EXPECT_TRUE(l.entries[1].playerName.empty());
        }
    };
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

// A player the user lets go at the season's end: the club that takes him pays in the new season,
// on the user's "Odchody hráčů" and the buyer's arrivals, so the season report's "Konec" is the
// next season's "Start" (the fee was once booked on the cleared lines and hid in the next start).
TEST(Career, AReleasedPlayersFeeIsTheNewSeasonsDepartureAndTheReportsEndTheNextStart) {
    test::FixedClock clock;
    ScopedScriptedPort port;
    test::CareerPlan plan = planFor(firstLeagueClub(2), 2);
    plan.playMode = true;
    std::string released;
    plan.beforeSeasonEnd = [&](World& w) {
        Ttym& user = w.leagueTeams[size_t(w.userTeamSlot)];
        for (int32_t s = 2; s <= playerCount(user); ++s) {
            Thrac& p = user.players[size_t(s)];
            if (released.empty() && s >= 17 && p.value >= kFirstMarketValue && p.age >= 20 && p.age <= 30 &&
                !mustRenewContract(user, p)) {
                released = p.name.str();
                p.contractYears = 1;
            } else if (p.contractYears <= 1) {
                p.contractYears = 2;
            }
        }
    };
    std::set<std::string> asked;
    port.contractChooser = [&](const ContractRequest& r) -> ContractAnswer {
        // Cancelled once; a player the squad has come to need by then is asked again and kept.
        if (r.playerName == released && asked.insert(released).second) return {0, 0};
        return {r.demandYears, r.demandSalary};
    };
    port.chooser = [](const ScriptedUiPort::ShownBox& b) {
        return b.text == "Nabídka smlouvy byla zrušena. Chcete hráči prodloužit smlouvu?" ? std::string("Ne")
                                                                                          : b.button1;
    };
    port.evaluationChooser = [](const SeasonEvaluation&) { return kStayWithTeam; };
    const test::CareerResult r = test::runCareer(plan, port);
    ASSERT_EQ(r.seasonEnds, 1);
    expectNoProblems(r);

    const World& w = world();
    const std::map<std::string, int64_t> fees = test::releaseFees(port, 0);
    ASSERT_EQ(fees.size(), 1u) << released;
    const auto& [buyerName, fee] = *fees.begin();
    ASSERT_GT(fee, 0);
    const Ttym& user = w.leagueTeams[size_t(w.userTeamSlot)];
    EXPECT_EQ(user.finance[financeDepartures], fee);
    const int32_t buyer = activeSlotByTeamName(buyerName);
    ASSERT_GT(buyer, 0) << buyerName;
    EXPECT_EQ(w.leagueTeams[size_t(buyer)].finance[financeArrivals], -fee);
    ASSERT_FALSE(seasonReport(w, 0).moneyEnd.empty());
    EXPECT_EQ(seasonReport(w, 1).moneyStart, seasonReport(w, 0).moneyEnd);
}

// A national coach in play mode: his evaluation rates the competitions his team had a target in.
TEST(Career, ANationalCoachsEvaluation) {
    test::FixedClock clock;
    ScopedScriptedPort port;
    test::CareerPlan plan = planFor("CZE", 2);
    plan.seasons = 2;
    plan.playMode = true;
    port.evaluationChooser = [](const SeasonEvaluation& e) {
        const World& w = world();
        expectEvaluationOfTheEndedSeason(w, e);
        EXPECT_TRUE(e.national);
        EXPECT_EQ(e.logoFolder, "vlajky14");
        const Tsezona& ended = w.seasons[size_t(w.seasonIndex - 1)];
        std::vector<std::string> expected;
        for (const TSeasonCupEntry& c : ended.cups) {
            if (!c.targetSet) continue;
            const std::string id = c.cupId.str();
            if (id.starts_with("q"))
                expected.push_back("Kvalifikace");
            else if (id == "r")
                expected.push_back("Přípravný turnaj");
            else if (const TCup* cup = cupByCode(w, id); cup && cup->info.national)
                expected.push_back(cup->info.name.str());
        }
        std::vector<std::string> shown;
        for (const EvaluationRow& row : e.rows) shown.push_back(row.competition);
        EXPECT_EQ(shown, expected);
        EXPECT_FALSE(shown.empty());
        return kStayWithTeam;
    };
    const test::CareerResult r = test::runCareer(plan, port);
    EXPECT_EQ(r.seasonEnds, 1);
    expectNoProblems(r);
    EXPECT_EQ(port.evaluations.size(), 1u);
}

// Every way the user's team changes at a season's end, each after the first season (the last row
// after the second): every save of the next season loads. (A national coach's old qualification
// once stayed marked as the user's competition under his new club.)
enum class Move { offeredClub, offeredCountry, challenge, batch, scenario };

struct TeamChange {
    const char* name;
    const char* start;  // a country code, "club:<row of the first league>" or "scenario:<folder>"
    Move move;
    uint32_t seed;
    int32_t seasons = 2;
};

class EveryTeamChange : public ::testing::TestWithParam<TeamChange> {};

TEST_P(EveryTeamChange, LeavesSavesThatLoad) {
    const TeamChange& change = GetParam();
    test::FixedClock clock(change.seed);
    ScopedScriptedPort port;
    std::string start = change.start;
    if (start.rfind("club:", 0) == 0) start = firstLeagueClub(std::atoi(start.c_str() + 5));
    test::CareerPlan plan = planFor(start.rfind("scenario:", 0) == 0 ? "" : start, change.seasons);
    plan.seasons = change.seasons;
    if (start.rfind("scenario:", 0) == 0) plan.scenario = start.substr(9);
    plan.seed = change.seed;
    plan.playMode = change.move != Move::batch;
    plan.jobChanges = change.move == Move::batch;
    int32_t challenged = 0;
    if (change.move == Move::challenge)
        port.finalTablesChooser = [&](const std::vector<int32_t>& interested) {
            challenged = interested.empty() ? 0 : interested.front();
            return challenged;
        };
    int32_t moves = 0, first = 0, last = 0;
    port.evaluationChooser = [&](const SeasonEvaluation& e) {
        const World& w = world();
        if (change.move == Move::scenario || w.seasonIndex < change.seasons - 1) return kStayWithTeam;

        for (size_t i = 0; i < e.offers.size(); ++i) {
            const int32_t club = e.offers[i].club;
            const bool wanted = change.move == Move::challenge        ? club == challenged
                                : change.move == Move::offeredCountry ? club >= w.clubTeamCount
                                                                      : club < w.clubTeamCount;
            if (wanted) {
                ++moves;
                return int(i);
            }
        }
        return kStayWithTeam;
    };
    plan.afterNewGame = [&](World& w) { first = w.leagueTeams[size_t(w.userTeamSlot)].id; };
    plan.afterSeasonEnd = [&](World& w, int32_t) { last = w.leagueTeams[size_t(w.userTeamSlot)].id; };
    expectTheLoadTakesEveryDay(plan);
    const test::CareerResult r = test::runCareer(plan, port);
    EXPECT_EQ(r.seasonEnds, change.seasons - 1);
    expectNoProblems(r);
    if (change.move != Move::batch && change.move != Move::scenario) {
        EXPECT_EQ(moves, 1) << "no such offer came";
    }
    EXPECT_NE(last, first);
}

INSTANTIATE_TEST_SUITE_P(
    Career, EveryTeamChange,
    ::testing::Values(TeamChange{"SpainsCoachTakesAClub", "ESP", Move::offeredClub, 201},
                      TeamChange{"EnglandsCoachTakesAClub", "ENG", Move::offeredClub, 202},
                      TeamChange{"CzechiasCoachTakesAClub", "CZE", Move::offeredClub, 204},
                      TeamChange{"ACountrysCoachTakesAnother", "CZE", Move::offeredCountry, 204},
                      TeamChange{"AClubsCoachTakesAnotherClub", "club:12", Move::offeredClub, 202},
                      TeamChange{"TheCoachingChallengesClub", "club:1", Move::challenge, 203},
                      TeamChange{"TheBatchSimulationsMove", "club:5", Move::batch, 205},
                      TeamChange{"TheScenariosMove", "scenario:cesta_vzhuru", Move::scenario, 206},
                      TeamChange{"AScenarioClubsCoachTakesItsOfferedCountry", "scenario:cesta_vzhuru",
                                 Move::offeredCountry, 207, 3}),
    [](const auto& info) { return std::string(info.param.name); });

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
    test::installSeasonEndCheckingWinners();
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

// The strength a season shows in the career overview and its report: taken at the new game (and
// at each new season, after the season's end) and on the season's last day, from the best eleven of
// the user's team, or of his national team as the team lookup builds it.
TEST(Career, ASeasonsStrengthIsTakenAtItsStartAndOnItsLastDay) {
    for (const bool national : {false, true}) {
        SCOPED_TRACE(national ? "national coach" : "club coach");
        test::FixedClock clock;
        ScopedScriptedPort port;
        test::CareerPlan plan = planFor(national ? "CZE" : firstLeagueClub(2), 2);
        plan.seasons = 2;
        plan.playMode = true;
        auto strengthNow = [national](const World& w) {
            Ttym team;
            if (national)
                findTeam(w.currentLeague.country.str(), team);
            else
                team = w.leagueTeams[size_t(w.userTeamSlot)];
            return teamStrength(team);
        };
        auto text = [](int32_t strength) { return fmt::sprintf("%.2f", strength / 22.0); };
        int32_t atStart = 0, onLastDay = 0;
        plan.afterNewGame = [&](World& w) {
            atStart = strengthNow(w);
            EXPECT_EQ(w.seasons[0].strengthStart.str(), text(atStart));
        };
        plan.beforeSeasonEnd = [&](World& w) {
            // The running season shows the strength of today.
            onLastDay = strengthNow(w);
            EXPECT_EQ(overviewRow(w, 0)[8], text(atStart) + " > " + text(onLastDay));
            EXPECT_EQ(seasonReport(w, 0).teamAverage, text(onLastDay));
        };
        plan.afterSeasonEnd = [&](World& w, int32_t) {
            // The season played its skill changes into the best eleven.
            EXPECT_NE(onLastDay, atStart);
            const Tsezona& first = w.seasons[0];
            EXPECT_GT(first.rating, 0);
            EXPECT_EQ(first.strengthStart.str(), text(atStart));
            EXPECT_EQ(first.strengthEnd.str(), text(onLastDay));
            EXPECT_EQ(overviewRow(w, 0)[8], text(atStart) + " > " + text(onLastDay));
            EXPECT_EQ(seasonReport(w, 0).teamAverage, text(onLastDay));
            // The new season starts from the squad the season's end left.
            const int32_t now = strengthNow(w);
            EXPECT_EQ(w.seasons[1].strengthStart.str(), text(now));
            EXPECT_EQ(overviewRow(w, 1)[8], text(now) + " > " + text(now));
        };
        const test::CareerResult r = test::runCareer(plan, port);
        EXPECT_EQ(r.seasonEnds, 1);
        expectNoProblems(r);
    }
}

}  // namespace
}  // namespace kvr
