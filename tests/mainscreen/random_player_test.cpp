// The seeded random player on the sample world: every choice the game offers taken at random, every
// day's save read back through the load, some days replayed from their save and compared byte for
// byte, and every season's end checked. CI plays four seeds for two seasons; the long form
// KVR_RANDOM_PLAYER=seeds[,seasons] ("40", or "41-80" for a range; ten seasons by default) plays
// many and prints the counts.
#include <fmt/printf.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "competitions/cup.h"
#include "mainscreen/random_player.h"
#include "season/season_fixtures.h"
#include "support/career_run.h"
#include "support/sample_world.h"
#include "support/season_winners.h"
#include "support/temp_folder.h"
#include "world/io/list_file.h"
#include "world/lookups.h"
#include "world/scenario.h"
#include "world/world_state.h"

namespace kvr {
namespace {

// A club stands in at most one club competition's first entries of a season, and there once (a
// super cup's holders play their own competitions too).
std::vector<std::string> clubsEnteredTwice(const World& w) {
    std::map<int32_t, std::string> entered;
    std::vector<std::string> problems;
    for (const auto& cup : w.clubCups) {
        if (!cup || cup->isSuperCup()) continue;
        for (size_t s = 0; s < cup->data.stages.size() && s < cup->info.stages.size(); ++s)
            for (const TTeamAndPath& t : cup->data.stages[s].teams) {
                if (t.teamId <= 0) continue;
                const std::string here = cup->info.id.str() + " " + cup->info.stages[s].id.str();
                const auto [it, fresh] = entered.emplace(t.teamId, here);
                if (fresh) continue;
                const std::string key =
                    size_t(t.teamId) < w.teamKeys.size() ? w.teamKeys[size_t(t.teamId)].str() : "?";
                problems.push_back(key + " is entered into " + it->second + " and " + here);
            }
    }
    return problems;
}

// The career checks of tests/support/career_run.h where a random career keeps them: on the last day
// every competition won and every account moved by its lines; after the end the leagues, squads,
// money, tables and super cups; at every season's start each club entered once.
struct CareerChecks {
    std::map<std::string, test::ClubBooks> books;
    test::SeasonEndBefore before;
    size_t firstBox = 0;
    bool ended = false;

    void attach(RandomPlayerOptions& o) {
        o.onLastDay = [this](World& w, const ScriptedUiPort& port) {
            std::vector<std::string> problems = test::checkLastDay(w, books);
            before = test::recordBeforeSeasonEnd(w);
            firstBox = port.boxes.size();
            ended = true;
            return problems;
        };
        o.onSeasonStart = [this](World& w, const ScriptedUiPort& port) {
            std::vector<std::string> problems = clubsEnteredTwice(w);
            if (ended) {
                bool fundReturned = false;
                for (size_t i = firstBox; i < port.boxes.size(); ++i)
                    if (port.boxes[i].title == "Peníze na stadion")
                        fundReturned = port.boxes[i].answer == "Ne";
                const Ttym& user = w.leagueTeams[size_t(w.userTeamSlot)];
                const bool moved = user.id != before.userTeamId;
                // A club taken from another league (promoted into his own since) took the user's league
                // through the store: its clubs came back priced by the squads they ended with.
                test::SeasonEndBefore then = before;
                if (moved && w.userTeamSlot != 25 && !then.budgets.count(user.key.str()))
                    then.leagueCode.clear();
                for (std::string& p :
                     test::checkSeasonEnd(w, then, moved, test::releaseFees(port, firstBox), fundReturned))
                    problems.push_back("after the season's end: " + std::move(p));
            }
            books = test::leagueBooks(w);
            return problems;
        };
    }
};

RandomPlayerOptions optionsFor(uint32_t seed, int32_t seasons, const std::string& scenario = "") {
    RandomPlayerOptions o;
    o.seed = seed;
    o.seasons = seasons;
    o.programFolder = test::sampleWorld();
    o.scenario = scenario;
    if (const char* folder = std::getenv("KVR_RANDOM_PLAYER_DIFFERENCES")) o.differencesFolder = folder;
    return o;
}

RandomPlayerResult playSeed(uint32_t seed, int32_t seasons, const std::string& scenario = "",
                            const std::filesystem::path& programFolder = {}) {
    test::TempFolder user("random_player");
    CareerChecks checks;
    RandomPlayerOptions o = optionsFor(seed, seasons, scenario);
    if (!programFolder.empty()) o.programFolder = programFolder;
    o.userFolder = user.path();
    checks.attach(o);
    return playRandomly(o);
}

// The scenario of a copied world with its goals bound to no season. A random career misses a goal at
// its deadline and the game ends it there (AScenarioCareerStopsWhereTheGameEndsIt): "Cesta vzhůru"
// ends most careers on the first season's last day. Without deadlines its goals stay open, so its
// season ends still bring the scenario's own move and offers.
void liftDeadlines(const std::filesystem::path& program, const std::string& folder) {
    test::loadWorld();
    const std::filesystem::path goals =
        program / "update" / world().scenarioFolderName.str() / folder / "cile.kvr";
    ArrayList items = readStringListFile(goals);
    ArrayList lifted;
    for (size_t i = 0; i < items.items().size(); ++i)
        lifted.add(i % 3 == 2 ? std::string("0") : items.items()[i]);
    writeStringListFile(lifted, goals);
}

// "n" is seeds 1..n, "a-b" seeds a..b; after a comma the seasons.
struct LongForm {
    uint32_t first = 1, last = 0;
    int32_t seasons = 10;
};

LongForm longForm(const char* text) {
    LongForm f;
    std::string s = text;
    if (const size_t comma = s.find(','); comma != std::string::npos) {
        f.seasons = std::max(1, std::atoi(s.c_str() + comma + 1));
        s.resize(comma);
    }
    if (const size_t dash = s.find('-'); dash != std::string::npos) {
        f.first = uint32_t(std::max(1, std::atoi(s.c_str())));
        f.last = uint32_t(std::max(0, std::atoi(s.c_str() + dash + 1)));
    } else {
        f.last = uint32_t(std::max(0, std::atoi(s.c_str())));
    }
    return f;
}

void expectNoProblems(const RandomPlayerResult& r) {
    for (size_t i = 0; i < r.problems.size() && i < 20; ++i)
        ADD_FAILURE() << r.problems[i].text << (r.problems[i].repeats ? " (and later again)" : "");
}

// The short form: a seed of each kind of start, for two seasons, a test each. Between them their season
// ends take a job in every direction: club to club, national team to national team and to a club, and
// (in the scenario whose story offers the home country's national team to a club coach, played with its
// deadlines lifted so that both season ends come) club to national team.
struct ShortForm {
    const char* name;
    uint32_t seed;
    RandomStart start;
    const char* scenario = "";
    int32_t RandomPlayerCounts::*direction = nullptr;
};
void PrintTo(const ShortForm& f, std::ostream* os) {
    *os << f.name;
}

class RandomCareer : public ::testing::TestWithParam<ShortForm> {};

TEST_P(RandomCareer, EverySaveLoadsAndPlaysOnAlike) {
    test::TempFolder program("random_short");
    std::filesystem::path copied;  // empty: the sample world itself
    if (*GetParam().scenario) {
        copied = test::copySampleWorld(program.path());
        liftDeadlines(copied, GetParam().scenario);
    }
    const RandomPlayerResult r = playSeed(GetParam().seed, 2, GetParam().scenario, copied);
    EXPECT_STREQ(randomStartName(r.start), randomStartName(GetParam().start)) << r.startTeam;
    EXPECT_EQ(r.counts.seasonEnds, 2);
    EXPECT_GT(r.counts.comparisons, 0);
    // Each seed's season ends reach the player's own answers: the job offers he takes or turns down.
    EXPECT_GT(r.counts.offersAnswered, 0);
    if (GetParam().direction) {
        EXPECT_GT(r.counts.*GetParam().direction, 0)
            << "the seed no longer takes the job it was chosen for: the long form prints each seed's answers";
    }
    std::printf("%s\n", seasonEndAnswersLine(r.counts).c_str());
    expectNoProblems(r);
}

INSTANTIATE_TEST_SUITE_P(
    RandomPlayer, RandomCareer,
    ::testing::Values(ShortForm{"AClub", 20, RandomStart::club, "", &RandomPlayerCounts::clubToClub},
                      ShortForm{"AEuropeanNationalTeam", 9, RandomStart::europeanNation, "",
                                &RandomPlayerCounts::nationToNation},
                      ShortForm{"ANationalTeamOutsideEurope", 10, RandomStart::otherNation, "",
                                &RandomPlayerCounts::nationToClub},
                      ShortForm{"AScenario", 32, RandomStart::scenario, "cesta_vzhuru",
                                &RandomPlayerCounts::clubToNation}),
    [](const ::testing::TestParamInfo<ShortForm>& info) { return info.param.name; });

// The long form, asked for by KVR_RANDOM_PLAYER: many seeds, their counts and every problem printed.
TEST(RandomPlayer, ManySeedsWhenAsked) {
    const char* env = std::getenv("KVR_RANDOM_PLAYER");
    if (!env) GTEST_SKIP() << "KVR_RANDOM_PLAYER=seeds[,seasons] plays the long form";
    const LongForm f = longForm(env);
    // Every seed may start in one scenario (its folder's name).
    const char* scenario = std::getenv("KVR_RANDOM_PLAYER_SCENARIO");
    // A world of its own: a rebuild that writes the sample world again while a long run plays would
    // take the files from under its loads.
    test::TempFolder program("random_world");
    test::copySampleWorld(program.path(), true, true);
    RandomPlayerCounts total;
    std::array<int64_t, kRandomProblemKinds> byKind{};
    std::map<RandomStart, int32_t> starts;
    for (uint32_t seed = f.first; seed <= f.last; ++seed) {
        const RandomPlayerResult r = playSeed(seed, f.seasons, scenario ? scenario : "", program.path());
        ++starts[r.start];
        total += r.counts;
        for (int k = 0; k < kRandomProblemKinds; ++k) byKind[size_t(k)] += r.problemsOf(RandomProblemKind(k));
        const char* ended = r.counts.scenarioGoalsMissed  ? ", the scenario ended it: a goal missed"
                            : r.counts.scenariosCompleted ? ", the scenario ended it: completed"
                                                          : "";
        std::printf("seed %u (%s %s): %d season ends, %lld days, %lld loads, %lld replays, %zu problems%s\n",
                    seed, randomStartName(r.start), r.startTeam.c_str(), r.counts.seasonEnds,
                    (long long)r.counts.days, (long long)r.counts.loads, (long long)r.counts.comparisons,
                    r.problems.size(), ended);
        std::printf("  %s\n", seasonEndAnswersLine(r.counts).c_str());
        for (const RandomProblem& p : r.problems)
            std::printf("  %s: %s%s\n", randomProblemKindName(p.kind), p.text.c_str(),
                        p.repeats ? fmt::sprintf(" (and %d times later)", p.repeats).c_str() : "");
        std::fflush(stdout);
        EXPECT_TRUE(r.problems.empty()) << "seed " << seed;
    }
    std::printf("%u seeds", f.last - f.first + 1);
    for (const auto& [start, n] : starts) std::printf(", %d as %s", n, randomStartName(start));
    std::printf(
        "\n%d season ends (%d job changes, %d team switches), %lld days, %lld loads, %lld replays, %lld "
        "actions "
        "(%lld refused), %d batch presses\n",
        total.seasonEnds, total.jobChanges, total.teamSwitches, (long long)total.days, (long long)total.loads,
        (long long)total.comparisons, (long long)total.actions, (long long)total.refusedActions,
        total.batchPresses);
    std::printf("%s\n", seasonEndAnswersLine(total).c_str());
    std::printf(
        "answers no screen could give: %d, %d of these answers compared with the honest answer's game\n",
        total.impossibleAnswers, total.impossibleCompared);
    std::printf("scenario careers ended where the game ends them: %d by a missed goal, %d completed\n",
                total.scenarioGoalsMissed, total.scenariosCompleted);
    for (int k = 0; k < kRandomProblemKinds; ++k)
        std::printf("%s: %lld\n", randomProblemKindName(RandomProblemKind(k)), (long long)byKind[size_t(k)]);
}

// A scenario career stops where the game hides its continue button, counted and reported as no
// problem: a goal missed at its deadline (the first season's last day, its end never pressed), or the
// scenario completed without a career after it. One that lets the career go on plays on.
TEST(RandomPlayer, AScenarioCareerStopsWhereTheGameEndsIt) {
    test::TempFolder program("random_scenario");
    test::copySampleWorld(program.path());
    test::loadWorld();
    const std::string club = world().leagues[size_t(leagueIndexByCode("cze1"))].clubs[1].key.str();
    struct Case {
        const char* folder;
        std::vector<std::string> config, goals;
        int32_t missed, completed;
        bool firstDay;  // stopped on the first day, else on the first season's last day
    };
    const Case cases[] = {
        {"nesplneny", {"tym", club}, {"penize", "999999999999", "1"}, 1, 0, false},
        {"splneny", {"tym", club, "pokracovani", "ne"}, {"tym", club, "0"}, 0, 1, true},
        {"pokracuje", {"tym", club, "pokracovani", "ano"}, {"tym", club, "0"}, 0, 0, false},
    };
    const std::filesystem::path root = program / "update" / world().scenarioFolderName.str();
    for (const Case& c : cases) {
        ArrayList info, none, config, goals;
        for (const char* line : {c.folder, "", "Příběh."}) info.add(line);
        for (const std::string& item : c.config) config.add(item);
        for (const std::string& item : c.goals) goals.add(item);
        std::filesystem::create_directories(root / c.folder);
        writeStringListFile(info, root / c.folder / "info.kvr");
        writeStringListFile(none, root / c.folder / "zmeny.kvr");
        writeStringListFile(config, root / c.folder / "config.kvr");
        writeStringListFile(goals, root / c.folder / "cile.kvr");
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        RandomPlayerOptions o = optionsFor(3, 2, c.folder);
        o.programFolder = program.path();
        o.replayPercent = 0;
        const bool goesOn = c.missed + c.completed == 0;
        if (goesOn) o.maxDays = 5;
        const RandomPlayerResult r = playRandomly(o);
        expectNoProblems(r);
        EXPECT_EQ(r.counts.scenarioGoalsMissed, c.missed);
        EXPECT_EQ(r.counts.scenariosCompleted, c.completed);
        const World& w = world();
        EXPECT_EQ(continueHiddenByScenario(w), !goesOn);
        EXPECT_EQ(r.counts.seasonEnds, 0);
        EXPECT_EQ(w.seasonIndex, 0);
        if (goesOn) {
            EXPECT_GE(r.counts.days, 5);
        } else if (c.firstDay) {
            EXPECT_EQ(r.counts.days, 0);
        } else {
            EXPECT_EQ(w.dayIndex + 1, int32_t(w.calendar.size())) << "the first season's last day";
        }
    }
}

// Every choice comes from the player's own generator and the career starts from the world database
// afresh: a seed played twice in one process ends in the same game.
TEST(RandomPlayer, ASeedReplaysExactly) {
    RandomPlayerOptions o = optionsFor(5, 1);
    o.maxDays = 25;
    const RandomPlayerResult first = playRandomly(o);
    const RandomPlayerResult second = playRandomly(o);
    EXPECT_GE(first.counts.days, 25);
    EXPECT_GT(first.counts.actions, 0);
    EXPECT_EQ(second.counts.days, first.counts.days);
    EXPECT_EQ(second.counts.actions, first.counts.actions);
    EXPECT_EQ(second.lastSaveHash, first.lastSaveHash);
}

}  // namespace
}  // namespace kvr
