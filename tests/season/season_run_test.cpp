// A whole season on the sample world, from the new game's first day to its last, as the batch
// simulation and as the user would play it: every club plays its league, every competition of the
// season finds its winner, the squads and accounts stay sound after every day, and one seed gives
// one season.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "competitions/registry.h"
#include "core/random.h"
#include "season/headless_run.h"
#include "season/new_game.h"
#include "season_fixtures.h"
#include "world/lookups.h"
#include "world/scripted_ui_port.h"

namespace kvr::test {
namespace {

// The club of the largest top league (the most clubs; the first such league).
std::string clubOfLargestTopLeague(const World& w) {
    const Tliga* best = nullptr;
    for (size_t l = 1; l + 1 < w.leagues.size(); ++l)
        if (w.leagues[l].level == 1 && (!best || w.leagues[l].clubCount > best->clubCount))
            best = &w.leagues[l];
    return best->clubs.at(1).key.str();
}

// What each club of the user's league held before the day.
struct Ledger {
    std::vector<int64_t> money, lines, shares;
};

Ledger ledgerOf(const World& w) {
    Ledger l;
    for (int i = 0; i <= w.currentLeague.clubCount; ++i) {
        const Ttym& t = w.leagueTeams[size_t(i)];
        l.money.push_back(t.money);
        int64_t sum = 0;
        for (int k = 0; k <= 6; ++k) sum += t.finance[size_t(k)];
        l.lines.push_back(sum);
        l.shares.push_back(t.cupShare);
    }
    return l;
}

// The squads, the accounts, the tables and the news as one number.
size_t fingerprint(const World& w) {
    std::string text;
    for (int i = 1; i <= w.currentLeague.clubCount; ++i) {
        const Ttym& t = w.leagueTeams[size_t(i)];
        text += t.key.str() + std::to_string(t.money) + ";";
        for (const Thrac& p : t.players)
            text += p.name.str() + std::to_string(p.fs) + "/" + std::to_string(p.ts) + "/" +
                    std::to_string(p.injury) + "/" + std::to_string(p.form) + "/" +
                    std::to_string(p.condition) + "/" + std::to_string(p.gradeSum);
    }
    for (const auto* cup : {&w.leagueCup, &w.nationalCup, &w.preseasonCup})
        if (*cup)
            for (const TStageData& s : (*cup)->data.stages)
                for (const TGrp& g : s.groups)
                    for (const TGroupRow& r : g.rows)
                        text += std::to_string(r.teamId) + ":" + std::to_string(r.points) + ":" +
                                std::to_string(r.goalsFor) + ",";
    for (const std::string& n : w.inbox) text += n;
    return std::hash<std::string>{}(text);
}

struct SeasonOutcome {
    size_t fingerprint = 0;
    size_t goldenBallsBefore = 0;
    std::vector<std::string> faults;
    std::vector<std::string> boxes;
    bool seasonOverOnTheEve = false;
};

// Sets up the new game and plays its first season to the last day.
SeasonOutcome playSeason(bool simulation, uint32_t seed, UiPort* port, bool nationalCoach = false,
                         const std::function<void(World&)>& onDay = {}) {
    FixedClock clock;
    loadWorld();
    World& w = world();
    const std::string club = clubOfLargestTopLeague(w);
    setUpWorld(w, nationalCoach ? w.teamStore.at(club)->team().country.str() : club, newGameOptions());
    rng().setSeed(seed);
    SeasonOutcome outcome;
    outcome.goldenBallsBefore = w.goldenBalls.size();
    Ledger before = ledgerOf(w);
    const int32_t lastDay = int32_t(w.calendar.size()) - 1;
    HeadlessRunOptions options;
    options.simulation = simulation;
    options.afterDay = [&](World& world) {
        auto fault = [&](const std::string& what) {
            if (outcome.faults.size() < 20)
                outcome.faults.push_back("day " + std::to_string(world.dayIndex) + ": " + what);
        };
        const Ledger after = ledgerOf(world);
        for (int i = 1; i <= world.currentLeague.clubCount; ++i) {
            const Ttym& t = world.leagueTeams[size_t(i)];
            for (int s = 1; s <= 16; ++s)
                if (t.players[size_t(s)].name.empty())
                    fault(t.name.str() + " has a hole in slot " + std::to_string(s));
            for (const Thrac& p : t.players) {
                if (p.name.empty()) continue;
                if (p.condition < 20 || p.condition > 100)
                    fault(p.name.str() + " condition " + std::to_string(p.condition));
                if (p.form < 0 || p.form > 20) fault(p.name.str() + " form " + std::to_string(p.form));
                if (p.unavailable < p.injury) fault(p.name.str() + " available while injured");
            }
            const int32_t day = world.dayIndex - 1;
            const bool clubSeasonEnds = !isTournamentDay(world, day) &&
                                        (world.dayIndex == lastDay || isTournamentDay(world, day + 1));
            const int64_t share = clubSeasonEnds && after.shares[size_t(i)] > 0 ? after.shares[size_t(i)] : 0;
            if (t.money - before.money[size_t(i)] != after.lines[size_t(i)] - before.lines[size_t(i)] + share)
                fault(t.name.str() + " account moved by " +
                      std::to_string(t.money - before.money[size_t(i)]) + ", its lines by " +
                      std::to_string(after.lines[size_t(i)] - before.lines[size_t(i)]));
        }
        if (world.dayIndex == lastDay) outcome.seasonOverOnTheEve = world.seasonOver;
        before = after;
        if (onDay) onDay(world);
    };
    installUiPort(port);
    const HeadlessRunResult r = runHeadless(w, options);
    installUiPort(nullptr);
    EXPECT_EQ(w.dayIndex, lastDay);
    EXPECT_EQ(r.days, lastDay);
    outcome.fingerprint = fingerprint(w);
    return outcome;
}

class WholeSeason : public ::testing::TestWithParam<bool> {};

TEST_P(WholeSeason, EveryCompetitionIsPlayedToItsEndAndTheSquadsStaySound) {
    ScopedScriptedPort port;
    const bool simulation = GetParam();
    const SeasonOutcome outcome = playSeason(simulation, 1234, &port);
    World& w = world();
    EXPECT_EQ(outcome.faults, std::vector<std::string>{});
    for (const auto& box : port.boxes) {
        EXPECT_NE(box.title, "Problem v soutezi") << box.text;
        EXPECT_NE(box.text, "Chyba v hostovani.");
    }
    // Each club of the league played its rounds.
    const int32_t rounds = w.leagueCup->info.stages[0].rounds;
    std::map<int32_t, int> played;
    for (const TMatchArray& round : w.leagueCup->data.stages[0].rounds)
        for (const Tzps& m : round)
            if (m.attendance > 0) ++played[m.teams[1].teamId], ++played[m.teams[2].teamId];
    for (int i = 1; i <= w.currentLeague.clubCount; ++i)
        EXPECT_EQ(played[w.leagueTeams[size_t(i)].id], rounds);
    // The season's cups have their winners.
    EXPECT_GT(w.nationalCup->data.winner, 0);
    ASSERT_TRUE(w.preseasonCup);
    EXPECT_GT(w.preseasonCup->data.winner, 0);
    for (const auto& cup : w.clubCups) EXPECT_GT(cup->data.winner, 0) << cup->info.id.str();
    if (w.nationalLeagueActive) {
        ASSERT_TRUE(w.nationalLeague);
        EXPECT_GT(w.nationalLeague->data.winner, 0);
    }
    for (const TCup* cup : {w.euroCup.get(), w.jeuroCup.get(), w.worldCup.get(), w.caCup.get()})
        if (cup && cup->info.year == w.baseYear + w.seasonIndex + 1) {
            EXPECT_GT(cup->data.winner, 0) << cup->info.id.str();
        }
    EXPECT_EQ(w.goldenBalls.size(), outcome.goldenBallsBefore + 1);
    if (simulation) {
        EXPECT_TRUE(outcome.seasonOverOnTheEve);
    } else {
        EXPECT_EQ(std::count_if(port.boxes.begin(), port.boxes.end(),
                                [](const auto& box) { return box.title == "Zlatý míč"; }),
                  1);
    }
}

// The national coach passes the league's days and confirms his squad before each series of
// matches. An injured nominee never locks the day: the box names him and the computer nominates a
// fit player in his place within the same press.
TEST(WholeSeasonAsNationalCoach, ReachesTheLastDayWithInjuriesOnEveryNominationDay) {
    ScopedScriptedPort port;
    int injuries = 0;
    std::vector<std::string> injuredNames;
    const SeasonOutcome outcome = playSeason(false, 4321, &port, true, [&](World& w) {
        if (!isUserNominationDay(w)) return;
        const int32_t c = countryIndex(w.currentLeague.country.str());
        TRepreHrac& keeper = w.countries[size_t(c)].squad.goalkeepers.at(0);
        if (keeper.injury > 0) return;
        keeper.injury = 3;
        injuredNames.push_back(playerDisplayName(keeper.name.str()));
        ++injuries;
    });
    EXPECT_GT(injuries, 1);
    EXPECT_EQ(outcome.faults, std::vector<std::string>{});
    EXPECT_EQ(world().userTeamSlot, 25);
    int confirmations = 0;
    std::vector<std::string> refusals;
    for (const auto& box : port.boxes) {
        EXPECT_NE(box.title, "Problem v soutezi") << box.text;
        confirmations += box.text == "Chcete potvrdit stávající nominaci a pokračovat?";
        if (box.text.starts_with("V nominaci nesmí být žádní zranění hráči.")) refusals.push_back(box.text);
    }
    EXPECT_GT(confirmations, 1);
    ASSERT_GE(refusals.size(), size_t(injuries));
    // Each box names the injured goalkeeper of its day.
    for (const std::string& name : injuredNames)
        EXPECT_TRUE(std::any_of(refusals.begin(), refusals.end(), [&](const std::string& text) {
            return text.find(name) != std::string::npos;
        })) << name;
}

// A competition that falls behind its days (a stage whose teams came late) plays its own next round
// on its next day: no press stops on a second leg without its first.
TEST(SeasonBehindItsCalendar, ACompetitionPlaysItsOwnNextRound) {
    FixedClock clock;
    ScopedScriptedPort port;
    loadWorld();
    World& w = world();
    setUpWorld(w, clubOfLargestTopLeague(w), newGameOptions());
    // The first leg of the stage that the losers of another stage join moves before that stage
    // has ended: on its day the stage is not full yet.
    int32_t fed = -1, feeder = -1;
    auto findStages = [&] {
        for (size_t j = 0; j < w.clubCups.size(); ++j)
            for (size_t s = 0; s < w.clubCups[j]->info.stages.size(); ++s) {
                if (w.clubCups[j]->info.stages[s].rounds != 2) continue;
                for (const TQuota& q : w.clubCups[j]->info.stages[s].quotas)
                    for (size_t k = 0; k < w.clubCups.size(); ++k) {
                        if (k == j || w.clubCups[k]->info.id != q.source) continue;
                        for (size_t d = 0; d < w.calendar.size(); ++d) {
                            const TCalendarDay& day = w.calendar[d];
                            if (day.code == w.clubCups[j]->info.id && day.stageIndex == int8_t(s) &&
                                day.roundIndex == 0)
                                fed = int32_t(d);
                            if (day.code == w.clubCups[k]->info.id &&
                                w.clubCups[k]->info.stages[size_t(day.stageIndex)].id == q.kind)
                                feeder = int32_t(d);  // its last day
                        }
                        return;
                    }
            }
    };
    findStages();
    ASSERT_GT(fed, feeder);
    ASSERT_GE(feeder, 0);
    std::swap(w.calendar[size_t(fed)], w.calendar[size_t(feeder)]);
    const TCalendarDay late = w.calendar[size_t(feeder)];
    TCup& cup = *w.clubCups[size_t(late.cupIndex)];

    HeadlessRunOptions options;
    EXPECT_NO_THROW(runHeadless(w, options));
    EXPECT_EQ(w.dayIndex, int32_t(w.calendar.size()) - 1);
    // Both legs of the late stage were played, the first before the second.
    const TStageData& stage = cup.data.stages.at(size_t(late.stageIndex));
    ASSERT_EQ(stage.rounds.size(), 2u);
    for (const TMatchArray& leg : stage.rounds)
        for (const Tzps& m : leg) EXPECT_GT(m.attendance, 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, WholeSeason, ::testing::Values(true, false), [](const auto& info) {
    return std::string(info.param ? "BatchSimulation" : "PlayMode");
});

TEST(SeasonReplay, OneSeedGivesOneSeasonAlsoWithARecordingPort) {
    ScriptedUiPort recording;
    const SeasonOutcome a = playSeason(true, 99, nullptr);
    const SeasonOutcome b = playSeason(true, 99, &recording);
    EXPECT_EQ(a.fingerprint, b.fingerprint);
    const SeasonOutcome c = playSeason(true, 100, nullptr);
    EXPECT_NE(a.fingerprint, c.fingerprint);
}

}  // namespace
}  // namespace kvr::test
