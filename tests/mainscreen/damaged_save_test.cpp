// Real saves of the sample world, damaged the ways a disk, an editor or a half-finished copy damages
// them: each is refused at the load with one message naming file, section and byte, and the running
// game stays as it was; or it loads and plays on through a season's end.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <regex>
#include <set>

#include "competitions/cup.h"
#include "competitions/cup_state_check.h"
#include "competitions/definitions.h"
#include "competitions/registry.h"
#include "core/error.h"
#include "core/random.h"
#include "core/strings.h"
#include "core/system_errors.h"
#include "mainscreen/continue_press.h"
#include "mainscreen/derived_fields.h"
#include "mainscreen/developer_panel.h"
#include "mainscreen/saved_game.h"
#include "market/negotiation_slots.h"
#include "newgame/career_history.h"
#include "newgame/sample_scenario.h"
#include "season/headless_run.h"
#include "season/league_round.h"
#include "season/new_game.h"
#include "season/season_calendar.h"
#include "season/season_end_checks.h"
#include "season/season_evaluation.h"
#include "season/season_goals.h"
#include "support/grouped_numbers.h"
#include "support/sample_world.h"
#include "support/temp_folder.h"
#include "support/test_isolation.h"
#include "world/formatting.h"
#include "world/io/token_stream.h"
#include "world/io/world_loader.h"
#include "world/league_checks.h"
#include "world/lookups.h"
#include "world/program_folders.h"
#include "world/scripted_ui_port.h"
#include "world/team_checks.h"
#include "world/team_store.h"
#include "world/world_state.h"

namespace kvr {
namespace {

namespace fs = std::filesystem;

constexpr int32_t kDaysPlayed = 40;
// Days into the season when the continental competitions are between the legs of their second
// qualifying round and their group stages wait for its winners.
constexpr int32_t kEarlyDays = 10;
// Days into the season when the pre-season tournament, the first competition to end, is over.
constexpr int32_t kPreseasonOver = 72;

// The folder and the clocks of the running game.
void useRealGameSources() {
    programFolders().programFolder = test::sampleWorld().string() + "/";
    setUnixTimeSource([] { return int64_t(1700000000); });
    setRandomizeSource([n = 4242u]() mutable { return n = n * 69069u + 12345u; });
}

// A career a few weeks into its first season, on the sample world: the running game of every test.
// A national coach's career (of the first league's country) when asked.
void startRealGame(bool nationalCoach = false, int32_t days = kDaysPlayed) {
    resetWorld();
    useRealGameSources();
    loadWorldDatabase(test::sampleWorld());
    World& w = world();
    NewGameOptions options;
    options.programFolder = test::sampleWorld();
    options.makeGameId = [] { return std::string("POSKOZENA"); };
    rng().setSeed(4242);
    const Tliga& first = w.leagues.at(1);
    setUpWorld(w, nationalCoach ? first.country.str() : first.clubs.at(3).key.str(), options);
    w.autosaveEachRound = w.autosaveSeasonEnd = w.autosaveSeasonStart = false;
    test::installSeasonEndCheckingWinners();
    HeadlessRunOptions run;
    run.maxDays = days;
    runHeadless(w, run);
}

std::string bytesOf(World& w, SavedGameLayout* layout = nullptr) {
    TokenWriter out;
    writeSavedGame(w, out, {}, layout);
    return out.bytes();
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class DamagedSave : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        folder_ = new test::TempFolder("damaged_save");
        startRealGame();
        good_ = new std::string(bytesOf(world(), &layout_));
        game_.keep();
    }
    static void TearDownTestSuite() {
        setUnixTimeSource({});
        setRandomizeSource({});
        game_.release();
        resetWorld();
        delete good_;
        delete folder_;
    }
    // A test may leave another world running; every test starts from the same one.
    void SetUp() override {
        game_.lend();
        useRealGameSources();
        // Each test's end puts back the program's own steps: the game's season end comes back here.
        test::installSeasonEndCheckingWinners();
        if (bytesOf(world()) != *good_) startRealGame();
    }
    void TearDown() override { game_.takeBack(); }

    static fs::path file(const std::string& name) { return folder_->path() / name; }

    static test::TempFolder* folder_;
    static std::string* good_;
    static SavedGameLayout layout_;
    static test::SuiteWorld game_;
};

test::TempFolder* DamagedSave::folder_ = nullptr;
std::string* DamagedSave::good_ = nullptr;
SavedGameLayout DamagedSave::layout_{};
test::SuiteWorld DamagedSave::game_;

// ---- one field each ---------------------------------------------------------------------------

// A damage of what a coming routine reads, and what it damaged.
struct Damage {
    std::string what;
    std::function<void(World&)> apply;
};

struct OneField {
    const char* name;
    // Changes the running world (returns the undo) or, given the good bytes, the file.
    std::function<std::function<void()>(World&)> change;
    std::function<void(std::string&, const SavedGameLayout&, World&)> damage;
    // What the refusal says after "je poškozená v ": the section, then what is wrong. A "*" stands
    // for a part that depends on the order of a hash map.
    std::string reason;
};

// Replaces the first token equal to `from` at or after `start`.
void replaceToken(std::string& bytes, size_t start, const std::string& from, const std::string& to) {
    const size_t at = bytes.find(encodeToken(from), start);
    ASSERT_NE(at, std::string::npos) << from;
    bytes.replace(at, encodeToken(from).size(), encodeToken(to));
}

template <typename T>
std::function<void()> set(T& field, T value) {
    const T old = field;
    field = value;
    return [&field, old] { field = old; };
}

// The whole text against a pattern whose "*" stand for any run of characters.
bool matchesWhole(const std::string& text, const std::string& pattern) {
    const size_t star = pattern.find('*');
    if (star == std::string::npos) return text == pattern;
    if (!text.starts_with(pattern.substr(0, star))) return false;
    const std::string rest = pattern.substr(star + 1);
    for (size_t at = star; at <= text.size(); ++at)
        if (matchesWhole(text.substr(at), rest)) return true;
    return false;
}

// Each case's file, made from the running game or from its good bytes, is refused at the load with
// the case's reason, and the running game stays as it was.
void expectEachRefused(World& w, const std::vector<OneField>& cases, const std::string& good,
                       const SavedGameLayout& layout, const fs::path& path) {
    const std::string before = bytesOf(w);
    ScopedScriptedPort port;
    const std::string shown = shortPathForMessage(path.string(), 40);
    for (const OneField& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes;
        if (c.change) {
            const std::function<void()> undo = c.change(w);
            bytes = bytesOf(w);
            undo();
        } else {
            bytes = good;
            c.damage(bytes, layout, w);
        }
        writeFile(path, bytes);
        port.boxes.clear();
        EXPECT_FALSE(loadSavedGame(path.string()));
        ASSERT_EQ(port.boxes.size(), 1u);
        const std::string expected = "Uloženou hru \"" + shown + "\" nelze nahrát, protože je poškozená v " +
                                     c.reason + "; hra pokračuje beze změny.";
        EXPECT_TRUE(matchesWhole(port.boxes[0].text, expected)) << port.boxes[0].text << "\n" << expected;
        test::expectNumbersGrouped(port.boxes[0].text);
        EXPECT_EQ(&world(), &w);
    }
    EXPECT_EQ(port.mainScreenShown, 0);
    EXPECT_TRUE(bytesOf(world()) == before);
}

// The first calendar day before today whose round has been played.
int32_t playedDay(const World& w) {
    for (int32_t d = 0; d < w.dayIndex; ++d) {
        const TCalendarDay& day = w.calendar[size_t(d)];
        if (day.code != "l") continue;
        const auto& rounds = w.leagueCup->data.stages[size_t(day.stageIndex)].rounds;
        if (size_t(day.roundIndex) < rounds.size() && isPlayed(rounds[size_t(day.roundIndex)].front()))
            return d;
    }
    return -1;
}

// The first league day from today on, whose round is still to be played.
int32_t unplayedLeagueDay(const World& w) {
    for (int32_t d = w.dayIndex; d < int32_t(w.calendar.size()); ++d)
        if (w.calendar[size_t(d)].code == "l") return d;
    return -1;
}

// The first stage of the club competitions' definitions that plays in groups.
std::pair<size_t, size_t> firstGroupStage(const World& w) {
    for (size_t c = 0; c < w.clubCupDefinitions.size(); ++c)
        for (size_t s = 0; s < w.clubCupDefinitions[c].stages.size(); ++s)
            if (w.clubCupDefinitions[c].stages[s].groups > 0) return {c, s};
    return {0, 0};
}

// A league other than the user's whose division is below the top, so that it reads the division of
// the league it promotes into.
int32_t lowerLeague(const World& w) {
    for (int32_t l = 1; l < w.leagueCount; ++l) {
        const Tliga& league = w.leagues[size_t(l)];
        const std::optional<int32_t> division = tryDivisionFromLeagueCode(league.code.str());
        if (league.code != w.currentLeague.code && division && *division >= 2) return l;
    }
    return 0;
}

// The first country with teams of the list.
size_t countryWith(const World& w, std::vector<TTeamDescriptor> Tcountry::*list) {
    size_t c = 0;
    while (c + 1 < w.countries.size() && (w.countries[c].*list).empty()) ++c;
    return c;
}

// A player of a league slot other than the user's.
Thrac& slotPlayer(World& w) {
    return w.leagueTeams[size_t(w.userTeamSlot == 5 ? 6 : 5)].players[3];
}

// ---- running competitions ---------------------------------------------------------------------

// The first stage of a competition that holds teams and waits for the rest before its draw.
int32_t stageWaitingForTeams(const TCup& cup) {
    for (size_t s = 0; s < cup.data.stages.size(); ++s)
        if (!cup.data.stages[s].teams.empty() && !cup.data.stages[s].drawn) return int32_t(s);
    return -1;
}

// A club competition's drawn two-legged stage whose second legs are still to come, and the index of
// that competition; {-1, -1} when none.
std::pair<int32_t, int32_t> stageBeforeItsSecondLegs(const World& w) {
    for (size_t c = 0; c < w.clubCups.size(); ++c) {
        const TCup& cup = *w.clubCups[c];
        for (size_t s = 0; s < cup.data.stages.size(); ++s) {
            const TStageData& stage = cup.data.stages[s];
            if (stage.drawn && stage.rounds.size() == 2 && !stage.rounds[1].empty() &&
                !isPlayed(stage.rounds[1][0]))
                return {int32_t(c), int32_t(s)};
        }
    }
    return {-1, -1};
}

std::string teamsPhrase(size_t n) {
    return pluralForm(int32_t(n), "tým", "týmy", "týmů", true);
}

// A competition's stage as a refusal names it, by the names the screens show: "Liga hvězd, Skupinová
// fáze"; a competition of one stage without an id by its own name.
std::string placeOf(const TCupInfo& info, int32_t s) {
    const TStage& stage = info.stages[size_t(s)];
    if (stage.id.empty() || stage.name.str() == info.name.str()) return info.name.str();
    return info.name.str() + ", " + stage.name.str();
}
// The same as the subject of a sentence: "Liga hvězd, Skupinová fáze: fáze".
std::string stageOf(const TCupInfo& info, int32_t s) {
    return placeOf(info, s) + (info.stages[size_t(s)].id.empty() ? ": soutěž" : ": fáze");
}

// What the competitions' coming days would stop on, each refused at the load: a team entered by a
// path no row gives or twice, a stage drawn before it filled or ended before its last round, a
// second leg without its first leg, a running competition that differs from its definition, a day
// that names another competition than its own.
void addRunningCompetitionCases(World& w, std::vector<OneField>& cases) {
    const std::string at = "části 22 (soutěže): ";
    auto nameOf = [&](int32_t id) { return teamNameById(w, id); };
    auto club = [&](const char* id) {
        const int32_t k = findClubCupIndex(w, id);
        EXPECT_GE(k, 0) << id;
        return size_t(std::max(k, 0));
    };
    // A competition by where it is kept, so that a case changes the world it is given.
    using Slot = std::function<TCup&(World&)>;
    const Slot nationalCup = [](World& w) -> TCup& { return *w.nationalCup; };
    auto clubSlot = [](size_t k) { return Slot([k](World& w) -> TCup& { return *w.clubCups[k]; }); };
    const std::vector<std::pair<const char*, Slot>> waiting = {
        {"n", nationalCup}, {"chl", clubSlot(club("chl"))}, {"eul", clubSlot(club("eul"))}};
    for (const auto& [id, slot] : waiting) {
        const TCup& cup = slot(w);
        const int32_t s = stageWaitingForTeams(cup);
        ASSERT_GE(s, 0) << id;
        const TStageData& stage = cup.data.stages[size_t(s)];
        const std::string where = at + placeOf(cup.info, s);
        const std::string first = nameOf(stage.teams[0].teamId);
        for (const int32_t path : {-1, 1})
            cases.push_back({"pathOfATeamWaitingForItsDraw",
                             [slot, s, path](World& w) {
                                 return set(slot(w).data.stages[size_t(s)].teams[0].path, int8_t(path));
                             },
                             {},
                             fmt::sprintf("%s: tým %s vstoupil cestou %d, kterou nedává žádný řádek kvót",
                                          where, first, path)});
        if (stage.teams.size() >= 2)
            cases.push_back({"teamTwiceInAStage",
                             [slot, s](World& w) {
                                 auto& teams = slot(w).data.stages[size_t(s)].teams;
                                 return set(teams[1], teams[0]);
                             },
                             {},
                             fmt::sprintf("%s: tým %s je ve fázi zapsán dvakrát", where, first)});
        cases.push_back(
            {"stageWaitingForTeamsMarkedDrawn",
             [slot, s](World& w) { return set(slot(w).data.stages[size_t(s)].drawn, true); },
             {},
             fmt::sprintf("%s%s je vylosovaná, ale má zapsáno jen %s z %d", at, stageOf(cup.info, s),
                          teamsPhrase(stage.teams.size()), cup.info.stages[size_t(s)].teamCount)});
    }
    // A stage under way marked as ended: the league's, and the current one of the first club
    // competition that has begun.
    std::vector<std::pair<Slot, int32_t>> running = {{[](World& w) -> TCup& { return *w.leagueCup; }, 0}};
    for (size_t k = 0; k < w.clubCups.size() && running.size() < 2; ++k) {
        const TCup& cup = *w.clubCups[k];
        const int32_t s = cup.currentStage();
        if (cup.data.stages[size_t(s)].drawn && !cup.data.stages[size_t(s)].completed)
            running.push_back({clubSlot(k), s});
    }
    ASSERT_EQ(running.size(), 2u);
    for (const auto& [slot, s] : running) {
        const TCup& cup = slot(w);
        cases.push_back({"stageUnderWayMarkedCompleted",
                         [slot, s](World& w) { return set(slot(w).data.stages[size_t(s)].completed, true); },
                         {},
                         at + stageOf(cup.info, s) + " je ukončená, ale její poslední kolo se neodehrálo"});
    }
    // A second leg whose home team is the first leg's: its first leg is not to be found.
    const auto [legCup, legStage] = stageBeforeItsSecondLegs(w);
    ASSERT_GE(legCup, 0);
    {
        const TCup& cup = *w.clubCups[size_t(legCup)];
        const Tzps& second = cup.data.stages[size_t(legStage)].rounds[1][0];
        cases.push_back({"secondLegWithoutItsFirstLeg",
                         [legCup, legStage](World& w) {
                             Tzps& m = w.clubCups[size_t(legCup)]->data.stages[size_t(legStage)].rounds[1][0];
                             const Tzps was = m;
                             std::swap(m.teams[1], m.teams[2]);
                             m.text.clear();  // written anew from the swapped teams
                             return [&m, was] { m = was; };
                         },
                         {},
                         fmt::sprintf("%s%s: odveta %s - %s nemá první zápas s prohozenými týmy", at,
                                      placeOf(cup.info, legStage), second.teams[2].name.str(),
                                      second.teams[1].name.str())});
        const int32_t home = cup.data.stages[size_t(legStage)].rounds[0][0].teams[1].teamId;
        cases.push_back({"firstLegOfATeamAgainstItself",
                         [legCup, legStage](World& w) {
                             Tzps& m = w.clubCups[size_t(legCup)]->data.stages[size_t(legStage)].rounds[0][0];
                             const Tzps was = m;
                             m.teams[2] = m.teams[1];
                             m.text.clear();
                             return [&m, was] { m = was; };
                         },
                         {},
                         fmt::sprintf("%s%s: tým %s hraje v 1. kole sám proti sobě", at,
                                      placeOf(cup.info, legStage), nameOf(home))});
    }
    // A running club competition's quota row against its definition.
    const size_t eul = club("eul");
    const size_t lateStage = w.clubCups[eul]->info.stages.size() - 2;
    for (const bool ofPlace : {true, false})
        cases.push_back(
            {ofPlace ? "quotaPlaceChanged" : "quotaPathChanged",
             [eul, lateStage, ofPlace](World& w) {
                 TQuota& row = w.clubCups[eul]->info.stages[lateStage].quotas[0];
                 int8_t& field = ofPlace ? row.place : row.path;
                 return set(field, int8_t(field + 1));
             },
             {},
             at + stageOf(w.clubCups[eul]->info, int32_t(lateStage)) + " se liší od své definice"});
    // The running club competitions in another order, or under other ids.
    const size_t chl = club("chl"), cli = club("cli"), cwc = club("cwc");
    ASSERT_LT(chl, eul);
    cases.push_back({"chlAndEulSwapped",
                     [chl, eul](World& w) {
                         std::swap(w.clubCups[chl], w.clubCups[eul]);
                         return [&w, chl, eul] { std::swap(w.clubCups[chl], w.clubCups[eul]); };
                     },
                     {},
                     at + w.clubCups[chl]->info.name.str() + ": na místě soutěže stojí soutěž " +
                         w.clubCups[eul]->info.name.str()});
    for (const auto& [k, to] :
         std::vector<std::pair<size_t, std::string>>{{cli, "clx"}, {cwc, "cwx"}, {cwc, "chl"}})
        cases.push_back(
            {"clubCompetitionRenamed",
             [k, to](World& w) { return set(w.clubCups[k]->info.id, Text<10>(to)); },
             {},
             fmt::sprintf(to == "chl" ? "%s%s: na místě soutěže stojí soutěž '%s'"
                                      : "%s%s: na jejím místě je v uložené hře soutěž '%s', kterou "
                                        "sezóna nehraje",
                          at, w.clubCups[k]->info.name.str(), to)});
    // A club competition's day still to come that names another club competition by its index.
    int32_t day = w.dayIndex;
    while (size_t(day) < w.calendar.size() &&
           (w.calendar[size_t(day)].cupIndex < 0 || w.calendar[size_t(day)].code == "k"))
        ++day;
    ASSERT_LT(size_t(day), w.calendar.size());
    const TCalendarDay& clubDay = w.calendar[size_t(day)];
    const int8_t other = int8_t((clubDay.cupIndex + 1) % int32_t(w.clubCups.size()));
    cases.push_back({"futureDayNamesAnotherClubCompetition",
                     [day, other](World& w) { return set(w.calendar[size_t(day)].cupIndex, other); },
                     {},
                     fmt::sprintf("části 6 (kalendář): den %d patří soutěži %s, ale ukazuje na soutěž %s",
                                  day, w.clubCups[size_t(clubDay.cupIndex)]->info.name.str(),
                                  w.clubCups[size_t(other)]->info.name.str())});
}

// Every id of a team in a stage's entries, tables and matches replaced by another's, so that the
// stage stays whole in itself.
void replaceTeam(TStageData& stage, int32_t from, int32_t to) {
    for (TTeamAndPath& t : stage.teams)
        if (t.teamId == from) t.teamId = to;
    for (TGrp& g : stage.groups)
        for (TGroupRow& r : g.rows)
            if (r.teamId == from) r.teamId = to;
    for (TMatchArray& round : stage.rounds)
        for (Tzps& m : round)
            for (int side = 1; side <= 2; ++side)
                if (m.teams[size_t(side)].teamId == from) {
                    m.teams[size_t(side)].teamId = to;
                    m.text.clear();
                }
}

// A team of a stage replaced by another; the undo takes the stage back whole.
std::function<void()> replaceInStage(TStageData& stage, int32_t from, int32_t to) {
    const TStageData was = stage;
    replaceTeam(stage, from, to);
    return [&stage, was] { stage = was; };
}

// The first stage of a competition that holds teams.
int32_t firstStageWithTeams(const TCup& cup) {
    for (size_t s = 0; s < cup.data.stages.size(); ++s)
        if (!cup.data.stages[s].teams.empty()) return int32_t(s);
    return -1;
}

// What the season plays on the national-team day of a number (from 0), as a refusal says it: the
// round of the season's national-team competition, which plays its rounds on the last of the twelve
// days.
std::string nationalDayPlays(const World& w, int32_t number) {
    const TCup* own = seasonNationalCompetition(w);
    if (!own) return "nehraje žádná reprezentační soutěž";
    const int32_t round = number + 1 - (kNationalTeamDays - own->totalRounds());
    if (round < 1) return "nehraje žádné kolo soutěže " + own->info.name.str();
    return fmt::sprintf("hraje %d. kolo soutěže %s", round, own->info.name.str());
}

// What play could not have made of the season, each refused at the load: a national-team day
// still to come taken out of the qualification's days, a tournament moved to another year, a table
// that no played match gives, a team standing in two places that lead to one stage, a team in a
// competition of the other kind, a qualification's stage ended before its last round.
void addPlayedStateCases(World& w, std::vector<OneField>& cases) {
    const std::string calendar = "části 6 (kalendář): ";
    const std::string at = "části 22 (soutěže): ";
    auto nameOf = [&](int32_t id) { return teamNameById(w, id); };
    // National-team days still to come: the second of them is the first with a number above 0.
    std::vector<int32_t> nationalDays;
    for (int32_t d = w.dayIndex; d + 1 < int32_t(w.calendar.size()); ++d)
        if (w.calendar[size_t(d)].code == "r") nationalDays.push_back(d);
    ASSERT_GE(nationalDays.size(), 3u);
    const int32_t r1 = nationalDays[1];
    const int32_t number = w.calendar[size_t(r1)].matchday;
    ASSERT_GT(number, 0);
    const std::string day = fmt::sprintf("den %d", r1);
    cases.push_back({"nationalDayRecodedAsSeasonEnd",
                     [r1](World& w) { return set(w.calendar[size_t(r1)].code, Text<10>("k")); },
                     {},
                     calendar + day + " patří konci sezóny, ale není posledním dnem kalendáře"});
    for (const int32_t to : {0, number - 1})
        cases.push_back({"nationalDayRenumbered",
                         [r1, to](World& w) { return set(w.calendar[size_t(r1)].matchday, to); },
                         {},
                         fmt::sprintf("%s%s je %d. dnem reprezentačních utkání, kdy se podle programu sezóny "
                                      "%s, ale uložená hra ho vede jako %d. den reprezentačních utkání",
                                      calendar, day, number + 1, nationalDayPlays(w, number), to + 1)});
    // A running tournament a year later than its season plays it.
    for (const char* id : {"euro", "wc"})
        cases.push_back({"tournamentYearMoved",
                         [id](World& w) {
                             TCup& cup = *cupByCode(w, id);
                             return set(cup.info.year, cup.info.year + 1);
                         },
                         {},
                         fmt::sprintf("%s%s: soutěž se má hrát roku %d, ale je zapsána na rok %d", at,
                                      cupByCode(w, id)->info.name.str(), cupByCode(w, id)->info.year,
                                      cupByCode(w, id)->info.year + 1)});
    // The league table against the matches played.
    const TGroupRow& row = w.leagueCup->data.stages[0].groups[0].rows[0];
    const std::string team = w.leagueCup->info.name.str() + ": tým " + nameOf(row.teamId) + " má v tabulce ";
    const struct {
        int32_t TGroupRow::*field;
        int32_t to;
        std::string reason;
    } table[] = {
        {&TGroupRow::points, 2'147'483'600,
         fmt::sprintf("2,147,483,600 bodů, odehrané zápasy mu dávají %s",
                      countText(row.points, "bod", "body", "bodů"))},
        {&TGroupRow::points, row.points + 30,
         fmt::sprintf("%s, odehrané zápasy mu dávají %s", countText(row.points + 30, "bod", "body", "bodů"),
                      countText(row.points, "bod", "body", "bodů"))},
        {&TGroupRow::wins, row.wins + 20,
         fmt::sprintf("%s, odehrané zápasy mu dávají %s", countText(row.wins + 20, "výhru", "výhry", "výher"),
                      countText(row.wins, "výhru", "výhry", "výher"))},
        {&TGroupRow::goalsFor, row.goalsFor - 50, "*, odehrané zápasy mu dávají *"},
    };
    for (const auto& c : table)
        cases.push_back({"leagueTableRowChanged",
                         [field = c.field, to = c.to](World& w) {
                             return set(w.leagueCup->data.stages[0].groups[0].rows[0].*field, to);
                         },
                         {},
                         at + team + c.reason});
    // A national team of one World Cup qualification entered in another in place of one of its teams.
    ASSERT_GE(w.worldCupQualifications.size(), 2u);
    const TCup& q0 = *w.worldCupQualifications[0];
    const TCup& q1 = *w.worldCupQualifications[1];
    ASSERT_FALSE(q0.data.stages[0].teams.empty());
    ASSERT_FALSE(q1.data.stages[0].teams.empty());
    const int32_t stranger = q0.data.stages[0].teams[0].teamId;
    cases.push_back(
        {"nationalTeamInTwoQualifications",
         [from = q1.data.stages[0].teams[0].teamId, stranger](World& w) {
             return replaceInStage(w.worldCupQualifications[1]->data.stages[0], from, stranger);
         },
         {},
         fmt::sprintf("%s%s: tým %s je zapsán také ve fázi %s soutěže %s a z obou míst může postoupit do *",
                      at, placeOf(q0.info, 0), nameOf(stranger), q1.info.stages[0].name.str(),
                      q1.info.name.str())});
    // A club in a national-team tournament, a national team in a club competition.
    const int32_t hostStage = firstStageWithTeams(*w.euroCup);
    ASSERT_GE(hostStage, 0);
    const int32_t host = w.euroCup->data.stages[size_t(hostStage)].teams[0].teamId;
    const int32_t club = w.leagueTeams[1].id;
    cases.push_back({"clubInTheEuro",
                     [hostStage, host, club](World& w) {
                         return replaceInStage(w.euroCup->data.stages[size_t(hostStage)], host, club);
                     },
                     {},
                     fmt::sprintf("%s%s: tým %s není reprezentace, ale soutěž je reprezentační", at,
                                  placeOf(w.euroCup->info, hostStage), nameOf(club))});
    const int32_t chl = findClubCupIndex(w, "chl");
    const TCup& champions = *w.clubCups[size_t(chl)];
    const int32_t waiting = stageWaitingForTeams(champions);
    ASSERT_GE(waiting, 0);
    const int32_t entered = champions.data.stages[size_t(waiting)].teams[0].teamId;
    const int32_t nationalTeam = w.countries[0].nationalTeamId;
    cases.push_back({"nationalTeamInAClubCompetition",
                     [chl, waiting, entered, nationalTeam](World& w) {
                         return replaceInStage(w.clubCups[size_t(chl)]->data.stages[size_t(waiting)], entered,
                                               nationalTeam);
                     },
                     {},
                     fmt::sprintf("%s%s: reprezentace %s hraje soutěž klubů", at,
                                  placeOf(champions.info, waiting), nameOf(nationalTeam))});
    // A qualification's group stage under way marked as ended is named as itself, not as the
    // tournament it feeds.
    cases.push_back(
        {"qualificationStageMarkedCompleted",
         [](World& w) { return set(w.worldCupQualifications[0]->data.stages[0].completed, true); },
         {},
         fmt::sprintf("%s%s je ukončená, ale její poslední kolo se neodehrálo", at, stageOf(q0.info, 0))});
}

// The last calendar day from today on whose code is `code`; -1 when none.
int32_t lastComingDay(const World& w, const std::string& code) {
    int32_t found = -1;
    for (int32_t d = w.dayIndex; d + 1 < int32_t(w.calendar.size()); ++d)
        if (w.calendar[size_t(d)].code.str() == code) found = d;
    return found;
}

// A day taken out of the calendar; the undo puts it back.
std::function<void()> removeDay(World& w, int32_t d) {
    const TCalendarDay was = w.calendar[size_t(d)];
    w.calendar.erase(w.calendar.begin() + d);
    return [&w, d, was] { w.calendar.insert(w.calendar.begin() + d, was); };
}

// What play would read and not finish from: a round of a drawn stage without its matches, a coming
// day taken out of the calendar or recoded. Each is refused at the load.
void addComingRoundAndDayCases(World& w, std::vector<OneField>& cases) {
    const std::string calendar = "části 6 (kalendář): ";
    const std::string at = "části 22 (soutěže): ";
    // The league's last round, and the last match of a World Cup qualification's next round.
    const TStageData& league = w.leagueCup->data.stages[0];
    const int32_t clubs = int32_t(league.groups[0].rows.size());
    cases.push_back({"leaguesLastRoundEmptied",
                     [](World& w) { return set(w.leagueCup->data.stages[0].rounds.back(), TMatchArray{}); },
                     {},
                     fmt::sprintf("%s%s: %d. kolo má 0 zápasů, los jich dává %d", at,
                                  w.leagueCup->info.name.str(), int32_t(league.rounds.size()), clubs / 2)});
    const TCup& q0 = *w.worldCupQualifications[0];
    const TStageData& groups = q0.data.stages[0];
    ASSERT_TRUE(groups.drawn);
    ASSERT_GT(groups.groups.size(), 1u);
    size_t next = 0;
    while (next < groups.rounds.size() && isRoundPlayed(q0, 0, int32_t(next))) ++next;
    ASSERT_LT(next, groups.rounds.size());
    const Tzps& dropped = groups.rounds[next].back();
    size_t group = 0;
    while (std::none_of(groups.groups[group].rows.begin(), groups.groups[group].rows.end(),
                        [&](const TGroupRow& r) { return r.teamId == dropped.teams[1].teamId; }))
        ++group;
    const int32_t due = int32_t(groups.groups[group].rows.size()) / 2;
    cases.push_back({"qualificationRoundsLastMatchDropped",
                     [next](World& w) {
                         TMatchArray& round = w.worldCupQualifications[0]->data.stages[0].rounds[next];
                         const TMatchArray was = round;
                         round.pop_back();
                         return [&round, was] { round = was; };
                     },
                     {},
                     fmt::sprintf("%s%s: %d. kolo skupiny %s má %s, los jich dává %d", at,
                                  placeOf(q0.info, 0), int32_t(next) + 1, groups.groups[group].letter.str(),
                                  countText(due - 1, "zápas", "zápasy", "zápasů"), due)});
    // Coming days of the national teams, the season's tournament and the first club competition
    // taken out, and the national teams' last one recoded as a pre-season day: what the file makes of
    // the day, named by the competition of its code, against the programme's caption for it.
    const int32_t lastNational = lastComingDay(w, "r");
    ASSERT_GT(lastNational, 0);
    const TCalendarDay& national = w.calendar[size_t(lastNational)];
    auto held = [&w](const TCalendarDay& day) {
        if (day.code == "k") return std::string("dnem konce sezóny");
        return fmt::sprintf("%d. dnem %s", day.matchday + 1,
                            day.code == "r" ? std::string("reprezentačních utkání")
                                            : "soutěže " + cupByCode(w, day.code.str())->info.name.str());
    };
    const std::string tournament = seasonTournament(w).tournament->info.id.str();
    for (const std::string& code : {std::string("r"), tournament, w.clubCups[0]->info.id.str()}) {
        const int32_t d = lastComingDay(w, code);
        ASSERT_GT(d, 0) << code;
        cases.push_back(
            {"comingDayRemoved",
             [d](World& w) { return removeDay(w, d); },
             {},
             fmt::sprintf("%sden %d je %s, ale podle programu sezóny na něj patří %s", calendar, d,
                          held(w.calendar[size_t(d) + 1]), w.calendar[size_t(d)].caption.str())});
    }
    cases.push_back(
        {"lastNationalDayRecodedAsPreseason",
         [lastNational](World& w) { return set(w.calendar[size_t(lastNational)].code, Text<10>("p")); },
         {},
         fmt::sprintf("%sden %d je %d. dnem soutěže %s, ale podle programu sezóny na něj patří Reprezentační "
                      "utkání",
                      calendar, lastNational, national.matchday + 1, w.preseasonCup->info.name.str())});
}

// A league position, or the order of the league table, that the table's played matches do not give.
TEST_F(DamagedSave, ALeaguePositionOrTableOrderThatTheMatchesDoNotGiveIsRefused) {
    World& w = world();
    const std::string at = "části 22 (soutěže): ";
    auto nameOf = [&](int32_t id) { return teamNameById(w, id); };
    const std::vector<TGroupRow>& rows = w.leagueCup->data.stages[0].groups[0].rows;
    const int32_t clubs = int32_t(rows.size());
    std::vector<OneField> cases;
    ASSERT_TRUE(isRoundPlayed(*w.leagueCup, 0, 0));
    const Ttym& user = w.leagueTeams[size_t(w.userTeamSlot)];
    ASSERT_LT(user.position, clubs);
    cases.push_back(
        {"userPositionLast",
         [clubs](World& w) { return set(w.leagueTeams[size_t(w.userTeamSlot)].position, int8_t(clubs)); },
         {},
         fmt::sprintf("části 18 (týmy ligy): tým %s je v tabulce ligy %d., ale má zapsáno %d. místo",
                      user.name.str(), int32_t(user.position), clubs)});
    ASSERT_TRUE(compareGroupRows(rows.back(), rows.front()));
    cases.push_back(
        {"leagueTableFirstAndLastSwapped",
         [](World& w) {
             auto& rows = w.leagueCup->data.stages[0].groups[0].rows;
             std::swap(rows.front(), rows.back());
             return [&rows] { std::swap(rows.front(), rows.back()); };
         },
         {},
         fmt::sprintf("%s%s: tým %s stojí v tabulce na 1. místě před týmem %s, který má víc bodů, "
                      "lepší rozdíl skóre nebo víc vstřelených gólů",
                      at, w.leagueCup->info.name.str(), nameOf(rows.back().teamId), nameOf(rows[1].teamId))});
    expectEachRefused(w, cases, *good_, layout_, file("poradi.svc"));
}

void addListedFieldDamages(World& w, std::vector<Damage>& out);

// A field the load's list holds as derived from others, set to what its sources do not give: a
// finished competition won by a national team or by the final's loser, the stage the user's team
// reached, the friendly league switched off, a loan from the user's own club or from a club of
// another league that never had the player, the board's predicted place, the user's place after a
// league round; and every damage the property test below makes of each listed field, in the first
// season and the next.
TEST_F(DamagedSave, ADerivedFieldThatItsSourcesDoNotGiveIsRefused) {
    startRealGame(false, kPreseasonOver);
    World& w = world();
    const TCup& preseason = *w.preseasonCup;
    ASSERT_NE(preseason.data.winner, 0);
    const TStageData& final = preseason.data.stages.back();
    const int32_t loser =
        final.teams[0].teamId == preseason.data.winner ? final.teams[1].teamId : final.teams[0].teamId;
    const int32_t national = w.countries.front().nationalTeamId;
    auto name = [&](int32_t id) { return teamNameById(w, id); };
    const int32_t entry = seasonCupEntryIndex(w, "n", w.seasonIndex);
    ASSERT_GE(entry, 0);
    const int8_t reached = w.seasons[size_t(w.seasonIndex)].cups[size_t(entry)].reached;
    const bool friendlyLeague = w.nationalLeagueActive;
    Ttym& user = w.leagueTeams[size_t(w.userTeamSlot)];
    // A club of the second league and its first player, lent to the user's club as the loan writes
    // both records of him (the file keeps the lender's record without its mark).
    Ttym lender;
    findTeam(w.leagues[2].clubs[1].key.str(), lender);
    auto borrowFrom = [key = lender.key.str()](World& w) {
        Ttym club;
        findTeam(key, club);
        Ttym& user = w.leagueTeams[size_t(w.userTeamSlot)];
        Thrac copy = club.players[1];
        copy.loanClubKey = club.key;
        copy.loanClubName = club.shortName;
        copy.loanMatches = 5;
        copy.contractYears = 5;
        copy.shirtNumber = 0;
        copy.level = int8_t(leagueOfTeam(key).level);  // priced at his club's league, as the loan does
        user.players[size_t(lastPlayerSlot(user) + 1)] = copy;
        club.players[1].loanedTo = user.shortName;
        club.players[1].loanMatches = 5;
        putTeam(w, club);
    };
    const std::vector<uint8_t>& places = w.seasons[size_t(w.seasonIndex)].positionHistory;
    ASSERT_FALSE(places.empty());
    const std::string lenderCountry =
        w.countries[size_t(w.countryCodeMap.get(lender.country.str()))].name.str();
    const Tcountry& rowAbroad = w.countries[w.countries[0].code.str() == lender.country.str() ? 1 : 0];
    const std::string otherCase = toLower(lender.country.str()) == lender.country.str()
                                      ? toUpper(lender.country.str())
                                      : toLower(lender.country.str());
    const std::vector<OneField> cases = {
        {"preseasonWonByANationalTeam",
         [national](World& w) { return set(w.preseasonCup->data.winner, national); },
         {},
         fmt::sprintf("části 22 (soutěže): Přípravný turnaj: soutěž podle výsledků vyhrál tým %s, ale jako "
                      "vítěz je zapsán tým %s",
                      name(preseason.data.winner), name(national))},
        {"preseasonWonByTheFinalsLoser",
         [loser](World& w) { return set(w.preseasonCup->data.winner, loser); },
         {},
         fmt::sprintf("části 22 (soutěže): Přípravný turnaj: soutěž podle výsledků vyhrál tým %s, ale jako "
                      "vítěz je zapsán tým %s",
                      name(preseason.data.winner), name(loser))},
        {"nationalCupReached100",
         [entry](World& w) {
             return set(w.seasons[size_t(w.seasonIndex)].cups[size_t(entry)].reached, int8_t(100));
         },
         {},
         fmt::sprintf("části 9 (kariéra): %s: záznam sezóny má postup Vašeho týmu 100, soutěž dává %d",
                      w.nationalCup->info.name.str(), reached)},
        {"friendlyLeagueSwitched",
         [friendlyLeague](World& w) { return set(w.nationalLeagueActive, !friendlyLeague); },
         {},
         friendlyLeague
             ? "části 4 (reprezentace): sezóna hraje přátelskou reprezentační ligu, ale uložená hra ji "
               "nemá"
             : "části 4 (reprezentace): uložená hra má přátelskou reprezentační ligu, ale sezóna ji "
               "nehraje"},
        {"loanFromTheUsersOwnClub",
         [](World& w) {
             Ttym& team = w.leagueTeams[size_t(w.userTeamSlot)];
             const Thrac kept = team.players[5];
             team.players[5].loanClubKey = team.key;
             team.players[5].loanClubName = team.shortName;
             team.players[5].loanMatches = 5;
             return std::function<void()>([&team, kept] { team.players[5] = kept; });
         },
         {},
         fmt::sprintf(
             "části 18 (týmy ligy): hráč %s týmu %s je na hostování z klubu %s, ale hostovat lze jen z "
             "klubu jiné ligy",
             playerDisplayName(user.players[5].name.str()), user.name.str(), user.name.str())},
        {"predictedPlace120",
         [](World& w) { return set(w.leagueTeams[size_t(w.userTeamSlot)].predictedPosition, int8_t(120)); },
         {},
         fmt::sprintf("části 18 (týmy ligy): tým %s má od vedení předpověď 120. místa, liga má místa 1 až %d",
                      user.name.str(), w.currentLeague.clubCount)},
        {"loanFromAClubThatNeverHadHim",
         [lender](World& w) {
             const World kept = w;
             Thrac& p = w.leagueTeams[size_t(w.userTeamSlot)].players[5];
             p.loanClubKey = lender.key;
             p.loanClubName = lender.shortName;
             p.loanMatches = 5;
             return std::function<void()>([&w, kept] { w = kept; });
         },
         {},
         fmt::sprintf("části 18 (týmy ligy): hráč %s týmu %s je na hostování z klubu %s, který ho nemá",
                      playerDisplayName(user.players[5].name.str()), user.name.str(), lender.name.str())},
        {"lastLeaguePlaceChanged",
         [last = places.back(), clubs = w.currentLeague.clubCount](World& w) {
             return set(w.seasons[size_t(w.seasonIndex)].positionHistory.back(), uint8_t(last % clubs + 1));
         },
         {},
         fmt::sprintf(
             "části 9 (kariéra): sezóna 1 má po %d. kole ligy zapsané %d. místo, výsledky kol dávají "
             "týmu %s %d. místo",
             int32_t(places.size()), places.back() % w.currentLeague.clubCount + 1, user.name.str(),
             places.back())},
        {"placeOfARoundNotPlayed",
         [](World& w) {
             auto& history = w.seasons[size_t(w.seasonIndex)].positionHistory;
             history.push_back(1);
             return [&history] { history.pop_back(); };
         },
         {},
         fmt::sprintf(
             "části 9 (kariéra): sezóna 1 má v průběhu ligy %s, odehraná kola jich Vašemu týmu dávají %d",
             roundsText(int32_t(places.size()) + 1), int32_t(places.size()))},
        {"seasonOfTheCountry",
         [national](World& w) { return set(w.seasons[size_t(w.seasonIndex)].teamId, national); },
         {},
         fmt::sprintf("části 9 (kariéra): sezóna 1 má zapsaný tým %s, ale trénujete tým %s", name(national),
                      user.name.str())},
        // A league row against its club's record: the name, or the country by the names the screens
        // give countries (by the codes where both are one country's).
        {"leagueRowRenamed",
         [](World& w) { return set(w.leagues[2].clubs[1].name, Text<40>("Jiný klub")); },
         {},
         "části 16 (ligy): řádek ligy " + w.leagues[2].name.str() +
             " jmenuje klub Jiný klub, ale jeho záznam tým " + lender.name.str()},
        {"leagueRowInAnotherCountry",
         [abroad = Text<5>(rowAbroad.code.str())](World& w) {
             return set(w.leagues[2].clubs[1].country, abroad);
         },
         {},
         "části 16 (ligy): řádek ligy " + w.leagues[2].name.str() + " uvádí u klubu " + lender.name.str() +
             " zemi " + rowAbroad.name.str() + ", ale záznam klubu zemi " + lenderCountry},
        {"leagueRowCountryInAnotherCase",
         [otherCase](World& w) { return set(w.leagues[2].clubs[1].country, Text<5>(otherCase)); },
         {},
         "části 16 (ligy): řádek ligy " + w.leagues[2].name.str() + " uvádí u klubu " + lender.name.str() +
             " zemi '" + otherCase + "', ale záznam klubu zemi '" + lender.country.str() + "'"},
    };
    expectEachRefused(w, cases, bytesOf(w), layout_, file("odvozena.svc"));

    // A loan from a club of another league as the loan writes it loads: the lender keeps his own
    // record.
    {
        const World kept = w;
        borrowFrom(w);
        EXPECT_NO_THROW(readSavedGameWorld(bytesOf(w), "hostovani.svc", w));
        w = kept;
    }

    // Each listed field the property test damages is damaged in a way the load refuses, in the first
    // season and early in the next (a club competition's holder is the last season's winner).
    std::set<std::string> damaged;
    auto eachListedDamageRefused = [&] {
        std::vector<Damage> damages;
        addListedFieldDamages(w, damages);
        for (const Damage& damage : damages) {
            SCOPED_TRACE(damage.what);
            damaged.insert(damage.what.substr(0, damage.what.find(": ")));
            const World kept = w;
            damage.apply(w);
            const std::string bytes = bytesOf(w);
            w = kept;
            EXPECT_ANY_THROW(readSavedGameWorld(bytes, "odvozena.svc", w));
        }
    };
    eachListedDamageRefused();
    HeadlessRunOptions run;
    run.seasonEnds = 1;
    run.stopRequested = [&w] { return w.seasonIndex == 1 && w.dayIndex >= 5; };
    runHeadless(w, run);
    ASSERT_EQ(w.seasonIndex, 1);
    eachListedDamageRefused();
    for (const DerivedField& field : derivedFields())
        EXPECT_TRUE(!field.problem || damaged.count(field.field)) << field.field;
}

TEST_F(DamagedSave, AFileThatWouldBreakTheGameLaterIsRefusedAtTheLoad) {
    World& w = world();
    // Teams, leagues, countries and competitions are named as the screens name them.
    const int32_t home = w.countryCodeMap.get(w.currentLeague.country.str());
    const std::string homeName = w.countries[size_t(home)].name.str();
    int32_t withRegional = 0;
    while (w.countries[size_t(withRegional)].regionalTeams.empty()) ++withRegional;
    const std::string regional = w.countries[size_t(withRegional)].regionalTeams[0].name.str();
    const std::string storedKey = w.leagues[2].clubs[1].key.str();
    const std::string storedName = w.teamStore.at(storedKey)->team().name.str();
    const std::string slotName = w.leagueTeams[2].name.str();
    const std::string lastClub = std::to_string(w.clubTeamCount - 1);
    const TCupInfo& firstCup = w.clubCupDefinitions[0];
    const TCupInfo& firstRunning = w.clubCups[0]->info;
    const TCupInfo& firstNational = w.cupDefinitions[0];
    const auto [groupCup, groupStage] = firstGroupStage(w);
    const TCupInfo& withGroups = w.clubCupDefinitions[groupCup];
    const TCupInfo& nationalCup = w.countries[size_t(home)].nationalCup;
    // Another league of as many clubs as the current one.
    std::string twinLeague, twinName;
    for (size_t l = 1; l < w.leagues.size() && twinLeague.empty(); ++l)
        if (w.leagues[l].code != w.currentLeague.code && w.leagues[l].clubCount == w.currentLeague.clubCount)
            twinLeague = w.leagues[l].code.str(), twinName = w.leagues[l].name.str();
    const auto qeu = std::find_if(w.cupDefinitions.begin(), w.cupDefinitions.end(),
                                  [](const TCupInfo& c) { return c.id == "qeu"; });
    ASSERT_NE(qeu, w.cupDefinitions.end());
    // Where a token of the good file ends: a number or a text that no longer reads stops the reader there.
    auto afterToken = [&](size_t at, size_t length) { return formatInt64(int64_t(at + length + 1)); };
    const size_t baseYearAt = good_->find(encodeToken(std::to_string(w.baseYear)), layout_[9]);
    const size_t colourAt = layout_[9] + 1;    // after the season's end flag
    const size_t dayIndexAt = layout_[6] + 1;  // after the one-character programme page
    const std::string longKey(255, 'k');
    std::vector<OneField> cases = {
        {"currentLeagueCountry",
         [](World& w) { return set(w.currentLeague.country, Text<3>("XYZ")); },
         {},
         "části 17 (aktuální liga): země 'XYZ' aktuální ligy není mezi zeměmi"},
        // A national coach's team is found through the same country while the slots are read; its
        // damage still belongs to the section that holds it.
        {"nationalCoachsCountry",
         [](World& w) {
             const auto undoSlot = set(w.userTeamSlot, 25);
             const auto undoCountry = set(w.currentLeague.country, Text<3>("XYZ"));
             return [undoSlot, undoCountry] { undoCountry(), undoSlot(); };
         },
         {},
         "části 17 (aktuální liga): země 'XYZ' aktuální ligy není mezi zeměmi"},
        {"currentLeagueNamedAsAnother",
         {},
         [twinLeague](std::string& b, const SavedGameLayout& l, World& w) {
             replaceToken(b, l[17], w.currentLeague.code.str(), twinLeague);
         },
         "části 17 (aktuální liga): aktuální liga je zapsána jako " + twinName +
             ", ale týmy ligy jsou kluby ligy " + w.currentLeague.name.str()},
        // The stored clubs' players of that country are the first to name the code it lost.
        {"countryRenamed",
         [home](World& w) { return set(w.countries[size_t(home)].code, Text<3>("QQQ")); },
         {},
         "části 1 (týmy): * '" + w.countries[size_t(home)].code.str() + "', která není mezi zeměmi"},
        {"stageOfMaxRounds",
         [](World& w) {
             TStage& stage = w.clubCupDefinitions[0].stages.back();
             return set(stage.rounds, INT32_MAX);
         },
         {},
         "části 22 (soutěže): soutěž " + firstCup.name.str() + ", fáze " + firstCup.stages.back().name.str() +
             ": vyřazovací fáze musí mít 1 nebo 2 kola, má 2,147,483,647 kol"},
        {"groupStageOfTwoRounds",
         [groupCup, groupStage](World& w) {
             return set(w.clubCupDefinitions[groupCup].stages[groupStage].rounds, 2);
         },
         {},
         "části 22 (soutěže): soutěž " + withGroups.name.str() + ", fáze " +
             withGroups.stages[groupStage].name.str() +
             ": skupinová fáze musí mít víc než 2 kola, má 2 kola"},
        {"stageOfMinus100Groups",
         [](World& w) { return set(w.clubCups[0]->info.stages[0].groups, int8_t(-100)); },
         {},
         "části 22 (soutěže): soutěž " + firstRunning.name.str() + ", fáze " +
             firstRunning.stages[0].name.str() + ": počet skupin -100 je záporný"},
        {"stageOfMinus1Group",
         [](World& w) { return set(w.cupDefinitions[0].stages[0].groups, int8_t(-1)); },
         {},
         "části 22 (soutěže): soutěž " + firstNational.name.str() + ", fáze " +
             firstNational.stages[0].name.str() + ": počet skupin -1 je záporný"},
        {"nationalCupsMainStageMinus100",
         [home](World& w) { return set(w.countries[size_t(home)].nationalCup.mainStage, int8_t(-100)); },
         {},
         fmt::sprintf(
             "části 14 (země): národní pohár země %s: soutěž %s: hlavní fáze má číslo -100, ale fáze "
             "soutěže mají čísla 0..%d",
             homeName, nationalCup.name.str(), int64_t(nationalCup.stages.size()) - 1)},
        {"organiserNotAConfederation",
         [](World& w) { return set(w.regions[0].code, decltype(w.regions[0].code)("xyz")); },
         {},
         "části 22 (soutěže): soutěž " + qeu->name.str() + ": pořadatel 'uefa' není konfederace"},
        // The league's state holds more teams than its definition takes.
        {"stageOfMoreTeamsThanItTakes",
         [](World& w) { return set(w.leagueCup->info.stages[0].teamCount, 0); },
         {},
         fmt::sprintf(
             "části 22 (soutěže): %s: soutěž má zapsáno %d týmů, ale podle své definice jich pojme jen 0",
             w.leagueCup->info.name.str(), w.currentLeague.clubCount)},
        {"baseYearMax",
         [](World& w) { return set(w.baseYear, INT32_MAX); },
         {},
         "části 9 (kariéra) u bajtu " + formatInt64(int64_t(baseYearAt))},
        // A long damaged value is cut in the message, so the box keeps its size.
        {"colourOf255Characters",
         {},
         [colourAt, longKey](std::string& b, const SavedGameLayout&, World&) {
             b.replace(colourAt, size_t(uint8_t(b[colourAt])) + 1, encodeToken(longKey));
         },
         "části 9 (kariéra) u bajtu " + afterToken(colourAt, 255) + ": '" + std::string(23, 'k') +
             "…' není platná barva"},
        {"dayIndexOf255Characters",
         {},
         [dayIndexAt, longKey](std::string& b, const SavedGameLayout&, World&) {
             b.replace(dayIndexAt, size_t(uint8_t(b[dayIndexAt])) + 1, encodeToken(longKey));
         },
         "části 6 (kalendář) u bajtu " + afterToken(dayIndexAt, 255) + ": '" + std::string(23, 'k') +
             "…' není celé číslo"},
        {"storedTeamId0",
         [storedKey](World& w) { return set(w.teamStore.at(storedKey)->editTeam().id, 0); },
         {},
         "části 1 (týmy): tým " + storedName + " má id 0 mimo kluby 1.." + lastClub},
        {"slotTeamId0",
         [](World& w) { return set(w.leagueTeams[2].id, 0); },
         {},
         "části 18 (týmy ligy): tým " + slotName + " má id 0 mimo kluby 1.." + lastClub},
        // A team without a name is named by its key; values from the file are quoted, a control
        // character shown as "?".
        {"slotTeamWithoutANameKeyWithAControlCharacter",
         [](World& w) {
             const auto undoKey = set(w.leagueTeams[2].key, decltype(w.leagueTeams[2].key)("klu\x7f"));
             const auto undoName = set(w.leagueTeams[2].name, decltype(w.leagueTeams[2].name)(""));
             const auto undoId = set(w.leagueTeams[2].id, 0);
             return [undoKey, undoName, undoId] { undoId(), undoName(), undoKey(); };
         },
         {},
         "části 18 (týmy ligy): tým 'klu?' má id 0 mimo kluby 1.." + lastClub},
        {"slotTeamsCountry",
         [](World& w) { return set(w.leagueTeams[2].country, Text<3>("../")); },
         {},
         "části 18 (týmy ligy): tým " + slotName + " má zemi '../', která není mezi zeměmi"},
        {"loanedPlayerNameWithAControlCharacter",
         [](World& w) {
             Thrac& p = slotPlayer(w);
             const auto undoName = set(p.name, decltype(p.name)("Jan\x7f ,Novak"));
             const auto undoValue = set(p.value, int32_t(-40));
             return [undoName, undoValue] { undoValue(), undoName(); };
         },
         {},
         "části 18 (týmy ligy): hráč Jan? Novak je na hostování ve slotu 40 mimo ligu"},
        {"nationalTeamId0",
         [home](World& w) { return set(w.countries[size_t(home)].nationalTeamId, 0); },
         {},
         "části 14 (země): reprezentace " + homeName + " má id 0 mimo své místo v adresáři"},
        {"regionalTeamId0",
         [withRegional](World& w) { return set(w.countries[size_t(withRegional)].regionalTeams[0].id, 0); },
         {},
         "části 14 (země): tým " + regional + " má id 0 mimo své místo v adresáři"},
        {"clubTeamCountOfTheWholeDirectory",
         [](World& w) { return set(w.clubTeamCount, int32_t(w.teamKeys.size())); },
         {},
         fmt::sprintf("části 1 (týmy): počet klubů %d je mimo 1..%d", int64_t(w.teamKeys.size()),
                      int64_t(w.teamKeys.size()) - 1)},
        {"leagueClubKeyNotStored",
         {},
         [storedKey](std::string& b, const SavedGameLayout& l, World&) {
             replaceToken(b, l[16], storedKey, "nikdo");
         },
         "části 16 (ligy): klub " + w.leagues[2].clubs[1].name.str() + " ligy " + w.leagues[2].name.str() +
             " má id * mimo své místo v adresáři"},
        {"dayMovedBackBeforeAPlayedDay",
         [](World& w) { return set(w.dayIndex, playedDay(w)); },
         {},
         fmt::sprintf("části 6 (kalendář): den %d (%s) je na řadě, ale jeho kolo už bylo odehráno",
                      playedDay(w), w.calendar[size_t(playedDay(w))].caption.str())},
        {"capacityMax",
         [](World& w) { return set(w.leagueTeams[4].capacity, INT32_MAX); },
         {},
         "části 18 (týmy ligy): tým " + w.leagueTeams[4].name.str() +
             " má kapacitu 2,147,483,647 mimo 0..1,000,000"},
        {"capacityMin",
         [](World& w) { return set(w.leagueTeams[4].capacity, INT32_MIN); },
         {},
         "části 18 (týmy ligy): tým " + w.leagueTeams[4].name.str() +
             " má kapacitu -2,147,483,648 mimo 0..1,000,000"},
        // Values the game would stop on, every press on one day, if they were let in.
        {"coefficientNotANumber",
         [home](World& w) { return set(w.countries[size_t(home)].coefficients[2], Text<6>("1,5")); },
         {},
         "části 14 (země): země " + homeName + " má koeficient '1,5', který není číslo"},
        {"coefficientPastAnySeason",
         [home](World& w) { return set(w.countries[size_t(home)].coefficients[5], Text<6>("999999")); },
         {},
         "části 14 (země): země " + homeName + " má koeficient '999999' mimo 0..1,000"},
        {"finalVenueNamesNoTeam",
         [](World& w) { return set(w.clubCups[0]->info.hostCountry, Text<20>("nikdo")); },
         {},
         "části 22 (soutěže): " + firstRunning.name.str() +
             ": soutěž má místo finále 'nikdo', které není země ani klub"},
        {"preseasonHostNamesNoTeam",
         [](World& w) { return set(w.preseasonCup->info.hostCountry, Text<20>("nikdo")); },
         {},
         "části 22 (soutěže): přípravný turnaj pořádá 'nikdo', který není klub"},
        {"scoutTargetOutsideTheDirectory",
         [](World& w) {
             TScoutRow scout;
             scout.name = "Petr Hledač";
             scout.firstTarget = 3;
             scout.secondTarget = int32_t(w.teamKeys.size());
             return set(w.scouts, std::vector<TScoutRow>{scout});
         },
         {},
         fmt::sprintf("části 11 (skauti): skaut Petr Hledač má cíl %d mimo adresář týmů",
                      int64_t(w.teamKeys.size()))},
        {"candidateOfNoCountry",
         [home](World& w) {
             TRepreHrac& keeper = w.countries[size_t(home)].squad.goalkeepers.at(0);
             return set(keeper.nation, int32_t(w.countries.size()) + 5);
         },
         {},
         fmt::sprintf("části 14 (země): kandidát %s má zemi %d mimo seznam zemí",
                      playerDisplayName(w.countries[size_t(home)].squad.goalkeepers.at(0).name.str()),
                      int64_t(w.countries.size()) + 5)},
        {"dayMovedForwardPastUnplayedDays",
         [](World& w) { return set(w.dayIndex, unplayedLeagueDay(w) + 1); },
         {},
         fmt::sprintf("části 6 (kalendář): den %d je na řadě, ale liga je za kalendářem pozadu o 1 kolo",
                      unplayedLeagueDay(w) + 1)},
    };
    // Texts the season's end reads as numbers and keys, each of them refused at the load instead.
    const int32_t lower = lowerLeague(w);
    ASSERT_GT(lower, 0);
    const std::string lowerName = w.leagues[size_t(lower)].name.str();
    const std::string upperCode = w.leagues[size_t(lower)].promotionTargets.str();
    for (const auto& [code, reason] : std::vector<std::pair<std::string, std::string>>{
             {"../evil", "části 16 (ligy) u bajtu *: kód ligy '../ev' nelze použít jako název souboru"},
             {"", "části 16 (ligy) u bajtu *: kód ligy '' nelze použít jako název souboru"},
             {"a/b", "části 16 (ligy) u bajtu *: kód ligy 'a/b' nelze použít jako název souboru"},
             {std::string(200, 'x'), "části 16 (ligy): liga " + lowerName +
                                         " má kód 'xxxxx', který nemá za kódem země číslo divize"}})
        cases.push_back(
            {"leagueCode",
             [lower, code](World& w) { return set(w.leagues[size_t(lower)].code, Text<5>(code)); },
             {},
             reason});
    for (const std::string targets : {"xx", "cze,x", ","})
        cases.push_back(
            {"promotionTargets",
             [lower, targets](World& w) {
                 return set(w.leagues[size_t(lower)].promotionTargets, Text<63>(targets));
             },
             {},
             "části 16 (ligy): liga " + lowerName + " má cíl postupu '" + targets + "' bez čísla divize"});
    cases.push_back({"leagueOfNoCountry",
                     [lower](World& w) { return set(w.leagues[size_t(lower)].country, Text<3>("XYZ")); },
                     {},
                     "části 16 (ligy): liga " + lowerName + " patří zemi 'XYZ', která není mezi zeměmi"});
    const size_t withExtra = countryWith(w, &Tcountry::extraTeams);
    const std::string extra = w.countries[withExtra].extraTeams[0].name.str();
    const std::vector<OneField> seasonEndCases = {
        // Every order of a league's relegation targets is tried at the season's end.
        {"tenRelegationTargets",
         [lower](World& w) {
             return set(w.leagues[size_t(lower)].relegationTargets, Text<63>("a,b,c,d,e,f,g,h,i,j"));
         },
         {},
         "části 16 (ligy): liga " + lowerName + " má 10 cílů sestupu, smí mít nejvýše 9"},
        {"promotionTargetsInACircle",
         [lower, upperCode](World& w) {
             const int32_t upper = leagueIndexByCode(w, upperCode);
             return set(w.leagues[size_t(upper)].promotionTargets,
                        Text<63>(w.leagues[size_t(lower)].code.str()));
         },
         {},
         "části 16 (ligy): postupy ligy * se točí v kruhu"},
        {"stageCoefficientColon",
         [](World& w) { return set(w.clubCups[0]->info.stages[0].coeffWin, Text<3>(":")); },
         {},
         "části 22 (soutěže) u bajtu *: soutěž " + firstRunning.name.str() + ", fáze " +
             firstRunning.stages[0].name.str() + ": koeficient ':' není číslo"},
        {"regionalTeamStrength127",
         [withRegional](World& w) {
             return set(w.countries[size_t(withRegional)].regionalTeams[0].strengths[2], int8_t(127));
         },
         {},
         "části 14 (země): tým " + regional + ": síla musí být číslo 4 až 49"},
        {"regionalTeamLevel100",
         [withRegional](World& w) {
             return set(w.countries[size_t(withRegional)].regionalTeams[0].level, 100);
         },
         {},
         "části 14 (země): tým " + regional + ": úroveň musí být číslo 0 až 99"},
        {"extraTeamStrength3",
         [withExtra](World& w) { return set(w.countries[withExtra].extraTeams[0].strengths[0], int8_t(3)); },
         {},
         "části 14 (země): tým " + extra + ": síla musí být číslo 4 až 49"},
        {"scenarioMoveToNoTeam",
         [](World& w) {
             TScenario scenario;
             scenario.folder = "zkouska";
             scenario.changes = {{"prestup", "nikdo", "2"}};
             const auto undoMode = set(w.scenarioMode, true);
             const auto undoScenario = set(w.scenario, scenario);
             return [undoMode, undoScenario] { undoScenario(), undoMode(); };
         },
         {},
         "části 2 (scénář): přestup scénáře vede do týmu 'nikdo', který není klub ani země"},
        {"leagueOfACountryWithoutLeagues",
         [home](World& w) { return set(w.countries[size_t(home)].leagues, std::vector<int32_t>{}); },
         {},
         "části 16 (ligy): liga " + w.currentLeague.name.str() + " patří zemi " + homeName +
             ", která nemá žádnou ligu"},
        {"lenderNotAClub",
         [](World& w) { return set(slotPlayer(w).loanClubKey, Text<20>("nikdo")); },
         {},
         "části 18 (týmy ligy): hráč " + playerDisplayName(slotPlayer(w).name.str()) + " týmu " +
             w.leagueTeams[size_t(w.userTeamSlot == 5 ? 6 : 5)].name.str() +
             " je na hostování z týmu 'nikdo', který není mezi kluby lig"},
    };
    // The country coefficients of every season's end are counted from these running competitions,
    // found by their ids; the next season's are made from the definitions of the same ids.
    for (const char* id : kCoefficientCupIds) {
        const int32_t k = findClubCupIndex(w, id);
        ASSERT_GE(k, 0) << id;
        const Text<10> renamed(std::string(id).substr(0, 2) + "x");
        cases.push_back(
            {"coefficientCupRenamed",
             [k, renamed](World& w) { return set(w.clubCups[size_t(k)]->info.id, renamed); },
             {},
             fmt::sprintf("části 22 (soutěže): soutěž %s, z níž se počítají koeficienty zemí, mezi "
                          "klubovými soutěžemi sezóny není",
                          w.clubCups[size_t(k)]->info.name.str())});
    }
    const auto eclDefinition = std::find_if(w.clubCupDefinitions.begin(), w.clubCupDefinitions.end(),
                                            [](const TCupInfo& c) { return c.id == "ecl"; });
    ASSERT_NE(eclDefinition, w.clubCupDefinitions.end());
    cases.push_back({"coefficientCupDefinitionRenamed",
                     [at = eclDefinition - w.clubCupDefinitions.begin()](World& w) {
                         return set(w.clubCupDefinitions[size_t(at)].id, Text<10>("ecx"));
                     },
                     {},
                     "části 22 (soutěže): klubová sada nemá soutěž ecl"});
    // A stage's coefficient text and a group place's are held to one limit: the stage's whole, before
    // its field of three characters would cut "1000.001" to "100".
    size_t withGroupCoeff = 0;
    while (withGroupCoeff + 1 < w.clubCups.size() && w.clubCups[withGroupCoeff]->info.groupCoeff.empty())
        ++withGroupCoeff;
    ASSERT_FALSE(w.clubCups[withGroupCoeff]->info.groupCoeff.empty());
    const std::string coeffCup = w.clubCups[withGroupCoeff]->info.name.str();
    cases.push_back({"stageCoefficientPastTheLimit",
                     {},
                     [](std::string& b, const SavedGameLayout& l, World& w) {
                         const auto undo = set(w.clubCups[0]->info.stages[0].coeffWin, Text<3>("~~~"));
                         b = bytesOf(w);
                         undo();
                         replaceToken(b, l[22], "~~~", "1000.001");
                     },
                     "části 22 (soutěže) u bajtu *: soutěž " + firstRunning.name.str() + ", fáze " +
                         firstRunning.stages[0].name.str() + ": koeficient '1000.001' je mimo 0..1,000"});
    // A stage's id is quoted as the file holds it where it is what repeats.
    cases.push_back({"stageIdTwiceWithAControlCharacter",
                     [](World& w) {
                         auto& stages = w.clubCupDefinitions[0].stages;
                         const auto undoFirst = set(stages[0].id, decltype(stages[0].id)("q\x7f"));
                         const auto undoSecond = set(stages[1].id, decltype(stages[1].id)("q\x7f"));
                         return [undoFirst, undoSecond] { undoSecond(), undoFirst(); };
                     },
                     {},
                     "části 22 (soutěže): soutěž " + firstCup.name.str() + ": fáze 'q?' je uvedena víckrát"});
    cases.push_back({"groupCoefficientPastTheLimit",
                     [withGroupCoeff](World& w) {
                         return set(w.clubCups[withGroupCoeff]->info.groupCoeff[0], std::string("1000.001"));
                     },
                     {},
                     "části 22 (soutěže): soutěž " + coeffCup +
                         ", 1. místo ve skupině: koeficient '1000.001' je mimo 0..1,000"});
    cases.insert(cases.end(), seasonEndCases.begin(), seasonEndCases.end());
    ASSERT_GT(playedDay(w), 0);
    ASSERT_GE(unplayedLeagueDay(w), w.dayIndex);
    ASSERT_FALSE(twinLeague.empty());
    ASSERT_GT(withGroups.stages[groupStage].groups, 0);
    ASSERT_EQ(w.countries[size_t(home)].region, 0);  // only the first confederation's coefficients are saved
    ASSERT_NO_THROW(readSavedGameWorld(*good_, "dobra.svc", w));
    expectEachRefused(w, cases, *good_, layout_, file("jedno_pole.svc"));
}

// Files damaged in one field of a running competition's state or of the days that play it, each
// of which would leave the career unable to pass a day or a competition without its winner, a few
// weeks into a season (a national cup's stage and the continental group stages wait for teams, a
// qualifying round is between its legs).
TEST_F(DamagedSave, ARunningCompetitionThatCouldNotFinishIsRefusedAtTheLoad) {
    startRealGame(false, kEarlyDays);
    World& w = world();
    std::vector<OneField> cases;
    ASSERT_NO_FATAL_FAILURE(addRunningCompetitionCases(w, cases));
    ASSERT_NO_FATAL_FAILURE(addPlayedStateCases(w, cases));
    ASSERT_NO_FATAL_FAILURE(addComingRoundAndDayCases(w, cases));
    const std::string good = bytesOf(w);
    ASSERT_NO_THROW(readSavedGameWorld(good, "dobra.svc", w));
    expectEachRefused(w, cases, good, layout_, file("soutez.svc"));
}

// A refusal says what stands in the file and what the season has there, in the words of the screens:
// a national-team day's number is the day's place among the national-team days, against the round
// the programme plays on it; a competition in the place of the friendly league that has neither a
// name nor an id is one the season does not play; a club competition's title holder that its
// definition does not have, named as a club or quoted as the file holds it.
TEST_F(DamagedSave, ARefusalSaysWhatTheFileHoldsAndWhatTheSeasonHasThere) {
    World& w = world();
    const std::string calendar = "části 6 (kalendář): ";
    const std::string at = "části 22 (soutěže): ";
    std::vector<OneField> cases;
    int32_t r = w.dayIndex;
    while (size_t(r) + 1 < w.calendar.size() && w.calendar[size_t(r)].code != "r") ++r;
    ASSERT_LT(size_t(r) + 1, w.calendar.size());
    const int32_t number = w.calendar[size_t(r)].matchday;
    cases.push_back({"nationalDayNumberedAsAnother",
                     [r, number](World& w) { return set(w.calendar[size_t(r)].matchday, number + 4); },
                     {},
                     fmt::sprintf("%sden %d je %d. dnem reprezentačních utkání, kdy se podle programu sezóny "
                                  "%s, ale uložená hra ho vede jako %d. den reprezentačních utkání",
                                  calendar, r, number + 1, nationalDayPlays(w, number), number + 5)});
    ASSERT_TRUE(w.nationalLeagueActive);
    cases.push_back({"friendlyLeagueWithoutNameOrId",
                     [](World& w) {
                         TCupInfo& info = w.nationalLeague->info;
                         const TCupInfo was = info;
                         info.id.clear();
                         info.name.clear();
                         return [&info, was] { info = was; };
                     },
                     {},
                     at + w.nationalLeague->info.name.str() +
                         ": na jejím místě je v uložené hře soutěž bez názvu a bez označení, kterou sezóna "
                         "nehraje"});
    // The super cup's title holder: a club of the user's league, a key no club has.
    const size_t cwc = size_t(findClubCupIndex(w, "cwc"));
    const std::string cup = w.clubCups[cwc]->info.name.str();
    const std::string club = w.leagueTeams[5].key.str();
    ASSERT_TRUE(w.clubCups[cwc]->info.holderKey.empty());
    for (const std::string& key : {club, std::string("neznamy-klub")})
        cases.push_back(
            {"clubCompetitionsHolderChanged",
             [cwc, key](World& w) { return set(w.clubCups[cwc]->info.holderKey, Text<20>(key)); },
             {},
             fmt::sprintf(
                 "%s%s: obhájce titulu se liší od definice soutěže: v uložené hře %s, v definici žádný", at,
                 cup, key == club ? "tým " + w.leagueTeams[5].name.str() : "'" + key + "'")});
    expectEachRefused(w, cases, *good_, layout_, file("slova.svc"));
}

// A player's form and condition, as a stored club keeps them and as a club of the user's league does:
// outside 0..20 and 0..100 each is refused with a sentence naming the player and his team; the edges
// of both ranges load.
TEST_F(DamagedSave, AFormOrConditionOutsideItsRangeIsRefusedAndItsEdgesLoad) {
    World& w = world();
    const std::string storedKey = w.leagues[2].clubs[1].key.str();
    const Ttym& stored = w.teamStore.at(storedKey)->team();
    const Ttym& slot = w.leagueTeams[size_t(w.userTeamSlot == 5 ? 6 : 5)];
    auto storedPlayer = [storedKey](World& w) -> Thrac& {
        return w.teamStore.at(storedKey)->editTeam().players[1];
    };
    const std::string storedOne = "části 1 (týmy): hráč " + playerDisplayName(stored.players[1].name.str()) +
                                  " týmu " + stored.name.str();
    const std::string slotOne = "části 18 (týmy ligy): hráč " +
                                playerDisplayName(slot.players[3].name.str()) + " týmu " + slot.name.str();
    std::vector<OneField> cases;
    for (const auto& [form, text] : std::vector<std::pair<int8_t, std::string>>{{21, "21"}, {-1, "-1"}})
        cases.push_back({"storedForm",
                         [&, form](World& w) { return set(storedPlayer(w).form, form); },
                         {},
                         storedOne + " má formu " + text + " mimo 0..20"});
    for (const auto& [condition, text] : std::vector<std::pair<double, std::string>>{
             {100.5, "100.5"}, {-1000, "-1,000"}, {1e12, "1,000,000,000,000"}, {-1e300, "-1e+300"}})
        cases.push_back({"storedCondition",
                         [&, condition](World& w) { return set(storedPlayer(w).condition, condition); },
                         {},
                         storedOne + " má kondici " + text + " mimo 0..100"});
    for (const auto& [form, text] : std::vector<std::pair<int8_t, std::string>>{{127, "127"}, {-100, "-100"}})
        cases.push_back({"slotForm",
                         [form](World& w) { return set(slotPlayer(w).form, form); },
                         {},
                         slotOne + " má formu " + text + " mimo 0..20"});
    for (const auto& [condition, text] :
         std::vector<std::pair<double, std::string>>{{999'999, "999,999"}, {-0.25, "-0.25"}})
        cases.push_back({"slotCondition",
                         [condition](World& w) { return set(slotPlayer(w).condition, condition); },
                         {},
                         slotOne + " má kondici " + text + " mimo 0..100"});
    // A number no double holds is refused in the same words as it is read, at its byte.
    auto written = [](std::function<Thrac&(World&)> player, int part, std::string text) {
        return [player, part, text](std::string& b, const SavedGameLayout& l, World& w) {
            const auto undo = set(player(w).condition, 77.03125);
            b = bytesOf(w);
            undo();
            replaceToken(b, l[size_t(part)], "77.03125", text);
        };
    };
    const auto atByte = [](const std::string& one) {
        return one.substr(0, one.find(':')) + " u bajtu *" + one.substr(one.find(':'));
    };
    cases.push_back({"storedConditionPastADouble",
                     {},
                     written(storedPlayer, 1, "1e400"),
                     atByte(storedOne) + " má kondici 1e400 mimo 0..100"});
    cases.push_back({"slotConditionPastADouble",
                     {},
                     written(slotPlayer, 18, "-1234,5E+400"),
                     atByte(slotOne) + " má kondici -1,234.5E+400 mimo 0..100"});
    expectEachRefused(w, cases, *good_, layout_, file("kondice.svc"));

    for (const auto& [form, condition] : std::vector<std::pair<int8_t, double>>{{0, 0.0}, {20, 100.0}}) {
        SCOPED_TRACE(form);
        const World kept = w;
        storedPlayer(w).form = slotPlayer(w).form = form;
        storedPlayer(w).condition = slotPlayer(w).condition = condition;
        const std::string bytes = bytesOf(w);
        w = kept;
        EXPECT_NO_THROW(readSavedGameWorld(bytes, "okraj.svc", w));
    }
    // One too close to zero for a double is zero.
    std::string bytes;
    written(slotPlayer, 18, "-1e-400")(bytes, layout_, w);
    const std::unique_ptr<World> loaded = readSavedGameWorld(bytes, "nula.svc", w);
    EXPECT_EQ(slotPlayer(*loaded).condition, 0.0);
}

// A refusal names a team, a country and a confederation as the screens do (a national team by its
// country's name), and says what a recoded day holds: a national team as a club competition's holder
// and as a lender, a running competition's organiser against its definition's, a league day recoded
// as a national-team day.
TEST_F(DamagedSave, ARefusalNamesTeamsAndCountriesAsTheScreensDo) {
    World& w = world();
    const int32_t home = w.countryCodeMap.get(w.currentLeague.country.str());
    const std::string homeName = w.countries[size_t(home)].name.str();
    const int32_t abroad = home == 0 ? 1 : 0;
    const std::string abroadKey = toLower(w.countries[size_t(abroad)].code.str());
    const std::string abroadName = w.countries[size_t(abroad)].name.str();
    const size_t chl = size_t(findClubCupIndex(w, "chl"));
    const TCupInfo& champions = w.clubCups[chl]->info;
    ASSERT_EQ(champions.organiser.str(), "uefa");
    const TStage& groups = champions.stages[2];
    ASSERT_TRUE(std::any_of(groups.quotas.begin(), groups.quotas.end(),
                            [](const TQuota& q) { return q.source == "chl" && q.kind == "vitez"; }));
    const std::string confederation = w.regions[size_t(w.countries[size_t(home)].region)].name.str();
    const int32_t leagueDay = lastComingDay(w, "l");
    ASSERT_GT(leagueDay, w.dayIndex);
    const TCalendarDay& day = w.calendar[size_t(leagueDay)];
    const Ttym& borrower = w.leagueTeams[size_t(w.userTeamSlot == 5 ? 6 : 5)];
    const std::vector<OneField> cases = {
        {"nationalTeamAsHolder",
         [chl, abroadKey](World& w) {
             const auto undoDefinition = set(w.clubCupDefinitions[chl].holderKey, Text<20>(abroadKey));
             const auto undoRunning = set(w.clubCups[chl]->info.holderKey, Text<20>(abroadKey));
             return [undoDefinition, undoRunning] { undoRunning(), undoDefinition(); };
         },
         {},
         "části 22 (soutěže): soutěž " + champions.name.str() + ": obhájce " + abroadName +
             " není klub, fáze " + groups.name.str() + " se nenaplní"},
        {"nationalTeamAsLender",
         [abroadKey](World& w) { return set(slotPlayer(w).loanClubKey, Text<20>(abroadKey)); },
         {},
         "části 18 (týmy ligy): hráč " + playerDisplayName(borrower.players[3].name.str()) + " týmu " +
             borrower.name.str() + " je na hostování z týmu " + abroadName + ", který není mezi kluby lig"},
        {"countryAsOrganiser",
         [chl, home](World& w) {
             return set(w.clubCups[chl]->info.organiser,
                        decltype(TCupInfo::organiser)(w.countries[size_t(home)].code.str()));
         },
         {},
         "části 22 (soutěže): " + champions.name.str() +
             ": pořadatel se liší od definice soutěže: v uložené hře " + homeName + ", v definici " +
             confederation},
        {"leagueDayRecodedAsNational",
         [leagueDay](World& w) { return set(w.calendar[size_t(leagueDay)].code, Text<10>("r")); },
         {},
         fmt::sprintf("části 6 (kalendář): den %d je %d. dnem reprezentačních utkání, ale podle programu "
                      "sezóny na něj patří %s",
                      leagueDay, day.matchday + 1, day.caption.str())},
    };
    expectEachRefused(w, cases, *good_, layout_, file("jmena.svc"));
}

// A national coach's season has no pre-season tournament: a coming day recoded as one of its days
// is refused, as the days of any competition the season does not play.
TEST_F(DamagedSave, ANationalCoachsSeasonTakesNoPreseasonDay) {
    startRealGame(true, kEarlyDays);
    World& w = world();
    ASSERT_EQ(w.preseasonCup, nullptr);
    int32_t d = w.dayIndex;
    while (w.calendar[size_t(d)].code != "l") ++d;
    const std::vector<OneField> cases = {
        {"leagueDayRecodedAsPreseason",
         [d](World& w) { return set(w.calendar[size_t(d)].code, Text<10>("p")); },
         {},
         fmt::sprintf("části 6 (kalendář): den %d patří soutěži Přípravný turnaj, kterou sezóna nehraje",
                      d)}};
    expectEachRefused(w, cases, bytesOf(w), layout_, file("trener.svc"));
}

// A loaded game takes the running one's place and plays through its season's end without an error;
// `after` looks at it there; then the running game comes back.
void playThroughTheSeasonsEnd(std::unique_ptr<World> loaded, const std::function<void(World&)>& after = {}) {
    std::unique_ptr<World> running = replaceWorld(std::move(loaded));
    World& game = world();
    HeadlessRunOptions run;
    run.maxDays = int32_t(game.calendar.size()) - game.dayIndex + 5;
    run.seasonEnds = 1;
    try {
        EXPECT_EQ(runHeadless(game, run).seasonEnds, 1);
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
    }
    if (after) after(game);
    replaceWorld(std::move(running));
}

// What the load accepts of the fields the season's end reads plays through that end, and the game it
// leaves passes the load's checks again: the load reads them with the season end's own routines.
TEST_F(DamagedSave, WhatTheLoadAcceptsOfThoseFieldsPlaysThroughTheSeasonsEnd) {
    World& w = world();
    const int32_t lower = lowerLeague(w);
    int32_t splitting = 0;  // a league that relegates into several
    for (int32_t l = 1; l < w.leagueCount && splitting == 0; ++l)
        if (w.leagues[size_t(l)].relegationTargets.str().find(',') != std::string::npos) splitting = l;
    ASSERT_GT(lower, 0);
    ASSERT_GT(splitting, 0);
    const size_t withRegional = countryWith(w, &Tcountry::regionalTeams);
    const size_t withExtra = countryWith(w, &Tcountry::extraTeams);
    const TLeagueClub& lender = w.leagues[size_t(lower)].clubs[1];  // a stored club
    std::string targets = w.leagues[size_t(splitting)].relegationTargets.str();
    while (parseCommaText(targets).size() < kMostRelegationTargets) targets += ",x";
    const std::string above = w.leagues[size_t(lower)].promotionTargets.str();
    Thrac& loaned = slotPlayer(w);
    const size_t chl = size_t(findClubCupIndex(w, "chl"));
    const std::vector<std::function<void()>> undo = {
        // Only the division of a promotion target is read; the league above has the lower one's letters.
        set(w.leagues[size_t(lower)].promotionTargets, Text<63>("xyz" + above.substr(3))),
        set(w.leagues[size_t(splitting)].relegationTargets, Text<63>(targets)),
        // The most a stage's texts hold: the season's coefficients stay within what a save holds. A
        // running competition is held to its definition, so both change.
        set(w.clubCups[0]->info.stages[0].coeffWin, Text<3>("999")),
        set(w.clubCups[0]->info.stages[0].coeffBonus, Text<3>("999")),
        set(w.clubCups[0]->info.stages[0].coeffDraw, Text<3>("0.5")),
        set(w.clubCupDefinitions[0].stages[0].coeffWin, Text<3>("999")),
        set(w.clubCupDefinitions[0].stages[0].coeffBonus, Text<3>("999")),
        set(w.clubCupDefinitions[0].stages[0].coeffDraw, Text<3>("0.5")),
        // A group place's text at the limit both are held to.
        set(w.clubCups[chl]->info.groupCoeff.at(0), std::string("1000")),
        set(w.clubCupDefinitions[chl].groupCoeff.at(0), std::string("1000")),
        set(w.countries[withRegional].regionalTeams[0].level, kHighestRegionalLevel),
        set(w.countries[withRegional].regionalTeams[0].strengths,
            std::array<int8_t, 4>{kLowestRegionalStrength, kHighestRegionalStrength, kHighestRegionalStrength,
                                  kLowestRegionalStrength}),
        set(w.countries[withExtra].extraTeams[0].strengths, std::array<int8_t, 4>{49, 49, 49, 49}),
        // Back to its club at the next match day.
        set(loaned.loanClubKey, lender.key),
        set(loaned.loanClubName, Text<20>(lender.name.str())),
        set(loaned.loanMatches, int8_t(1)),
        // The club keeps his record while he is away.
        [&w, &loaned, key = lender.key.str()] {
            Ttym club;
            findTeam(key, club);
            const Ttym kept = club;
            club.players[size_t(firstFreeSlot(club, 17))] = loaned;
            putTeam(w, club);
            return std::function<void()>([&w, kept] { putTeam(w, kept); });
        }(),
    };
    const std::string bytes = bytesOf(w);
    for (const auto& u : undo) u();
    std::unique_ptr<World> loaded;
    ASSERT_NO_THROW(loaded = readSavedGameWorld(bytes, "prijata.svc", w));

    ScopedScriptedPort port;
    const int32_t season = loaded->seasonIndex;
    playThroughTheSeasonsEnd(std::move(loaded), [season](World& game) {
        EXPECT_EQ(game.seasonIndex, season + 1);
        if (const auto found = findSavedGameProblem(game)) ADD_FAILURE() << found->text;
    });
}

// A cup share past 32 bits is written in the width it is held in, and read back whole.
TEST_F(DamagedSave, ACupSharePast32BitsReadsBackWhole) {
    World& w = world();
    w.leagueTeams[5].cupShare = 3'000'000'000LL;
    const std::unique_ptr<World> back = readSavedGameWorld(bytesOf(w), "podil.svc", w);
    EXPECT_EQ(back->leagueTeams[5].cupShare, 3'000'000'000LL);
}

// Whatever the game itself reaches passes the load's checks: every day of a club coach's season, its
// end and the next season's first weeks, and every day of a national coach's season.
TEST_F(DamagedSave, EveryDayTheGameReachesPassesTheLoadsChecks) {
    for (const bool national : {false, true}) {
        SCOPED_TRACE(national ? "national coach" : "club coach");
        if (national) startRealGame(true);
        World& w = world();
        ASSERT_EQ(w.userTeamSlot == 25, national);
        int32_t days = 0;
        HeadlessRunOptions run;
        run.seasonEnds = national ? 0 : 1;
        run.maxDays = national ? -1 : int32_t(w.calendar.size()) - w.dayIndex + 30;
        run.afterDay = [&](World& today) {
            ++days;
            if (const auto found = findSavedGameProblem(today))
                ADD_FAILURE() << "day " << today.dayIndex << " of season " << today.seasonIndex << ": "
                              << found->text;
        };
        const HeadlessRunResult result = runHeadless(w, run);
        EXPECT_EQ(result.seasonEnds, run.seasonEnds);
        if (national)
            EXPECT_EQ(w.dayIndex, int32_t(w.calendar.size()) - 1);  // the season's last day
        else
            EXPECT_EQ(days, run.maxDays);
    }
}

// Only a regular file is read: a folder, a link to one, or a FIFO (which would block the reader for
// ever) named like a save are refused with the file's name.
TEST_F(DamagedSave, OnlyARegularFileIsRead) {
    const fs::path folder = file("slozka.svc"), link = file("odkaz.svc"), fifo = file("fronta.svc");
    fs::create_directory(folder);
    fs::create_directory_symlink(folder, link);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    ScopedScriptedPort port;
    const std::pair<fs::path, const char*> cases[] = {{folder, "na místě souboru je složka"},
                                                      {link, "na místě souboru je složka"},
                                                      {fifo, "nejde o obyčejný soubor"}};
    for (const auto& [p, reason] : cases) {
        SCOPED_TRACE(p.string());
        port.boxes.clear();
        EXPECT_FALSE(loadSavedGame(p.string()));
        ASSERT_EQ(port.boxes.size(), 1u);
        EXPECT_EQ(port.boxes[0].text, "Uloženou hru \"" + shortPathForMessage(p.string(), 40) +
                                          "\" nelze otevřít: " + reason + "; hra pokračuje beze změny.");
    }
    EXPECT_EQ(port.mainScreenShown, 0);
}

// The world's own name lists are read at every load: one that cannot be read is named, as the world's
// file, with the reason, and the saved game is not called damaged.
TEST_F(DamagedSave, AWorldNameListThatCannotBeReadIsNamedAndTheSaveIsNotCalledDamaged) {
    const fs::path path = file("jmena.svc");
    writeFile(path, *good_);
    const test::TempFolder program("jmena_sveta");
    const fs::path lists = program / "update" / "jmena";
    const struct {
        const char* name;
        std::function<void()> make;
        std::string reason;
    } cases[] = {
        {"damaged list",
         [&] {
             fs::create_directories(lists);
             writeFile(lists / "czejmena.kvr", "nic");
         },
         "soubor \"update/jmena/czejmena.kvr\", hlavička: soubor je zkrácený"},
        {"no list folder", [&] { fs::remove_all(lists); }, "složku \"*jmena\" nelze projít: *"},
    };
    const std::string programFolder = programFolders().programFolder;
    ScopedScriptedPort port;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        port.boxes.clear();
        programFolders().programFolder = program.folder();
        EXPECT_FALSE(loadSavedGame(path.string()));
        programFolders().programFolder = programFolder;
        ASSERT_EQ(port.boxes.size(), 1u);
        const std::string expected = "Uloženou hru \"" + shortPathForMessage(path.string(), 40) +
                                     "\" nelze nahrát, protože " + c.reason +
                                     "; uložená hra sama je v pořádku; hra pokračuje beze změny.";
        EXPECT_TRUE(matchesWhole(port.boxes[0].text, expected)) << port.boxes[0].text << "\n" << expected;
        test::expectNumbersGrouped(port.boxes[0].text);
    }
    EXPECT_EQ(port.mainScreenShown, 0);
}

// The file as an older version of the game wrote it: its format's version below the oldest one read.
std::string olderVersion(std::string bytes) {
    const std::string version = encodeToken(std::to_string(kSavedGameVersion));
    bytes.replace(bytes.find(version), version.size(),
                  encodeToken(std::to_string(kOldestSavedGameVersion - 1)));
    return bytes;
}

// On the title screen no game runs: a refused load says that nothing was loaded, not that a game goes
// on, whether the file is damaged, empty, of an older version or no file at all.
TEST_F(DamagedSave, OnTheTitleScreenARefusalSaysNothingWasLoaded) {
    std::string notANumber = *good_;
    const size_t dayIndexAt = layout_[6] + 1;  // after the one-character programme page
    const size_t dayIndexLength = size_t(uint8_t(notANumber[dayIndexAt])) + 1;
    notANumber.replace(dayIndexAt, dayIndexLength, encodeToken("f"));
    const std::string older = olderVersion(*good_);
    resetWorld();
    loadWorldDatabase(test::sampleWorld());
    World& w = world();
    ASSERT_FALSE(w.gameInProgress);
    const fs::path path = file("uvodni.svc"), folder = file("slozka_uvodni.svc");
    fs::create_directory(folder);
    const std::string shown = shortPathForMessage(path.string(), 40);
    const struct {
        const char* name;
        fs::path path;
        std::string bytes;
        std::string text;
    } cases[] = {
        {"damaged", path, notANumber,
         fmt::sprintf(
             "Uloženou hru \"%s\" nelze nahrát, protože je poškozená v části 6 (kalendář) u bajtu %s: "
             "'f' není celé číslo; nic nebylo nahráno.",
             shown, formatInt64(int64_t(dayIndexAt + 2)))},
        {"empty", path, "",
         "Uloženou hru \"" + shown + "\" nelze nahrát, protože je prázdná; nic nebylo nahráno."},
        {"an older version", path, older,
         "Uloženou hru \"" + shown +
             "\" nelze nahrát, protože byla uložena ve starší verzi KVR a není kompatibilní; nic nebylo "
             "nahráno."},
        {"a folder", folder, "",
         "Uloženou hru \"" + shortPathForMessage(folder.string(), 40) +
             "\" nelze otevřít: na místě souboru je složka; nic nebylo nahráno."},
    };
    ScopedScriptedPort port;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.path == path) writeFile(path, c.bytes);
        port.boxes.clear();
        EXPECT_FALSE(loadSavedGame(c.path.string()));
        ASSERT_EQ(port.boxes.size(), 1u);
        EXPECT_EQ(port.boxes[0].title, kLoadErrorTitle);
        EXPECT_EQ(port.boxes[0].text, c.text);
        EXPECT_EQ(&world(), &w);
        EXPECT_FALSE(w.gameInProgress);
    }
    EXPECT_EQ(port.mainScreenShown, 0);
    startRealGame();
}

// Every number of bytes in a text grouped by thousands, as the game shows every count, and every
// "<n> bajt..." in the form its number takes in Czech.
void expectCzechByteForms(const std::string& text) {
    auto grouped = [&](const std::string& shown) {
        std::string digits = shown;
        std::erase(digits, ',');
        const int64_t n = std::stoll(digits);
        EXPECT_EQ(shown, formatInt64(n)) << text;
        return n;
    };
    static const std::regex count("([0-9][0-9,]*) (bajtů|bajty|bajt)"), offset("bajtu ([0-9][0-9,]*)");
    for (auto m = std::sregex_iterator(text.begin(), text.end(), count); m != std::sregex_iterator(); ++m) {
        const int64_t n = grouped((*m)[1].str());
        EXPECT_EQ((*m)[2].str(),
                  pluralForm(int32_t(std::min<int64_t>(n, 5)), "bajt", "bajty", "bajtů", false))
            << text;
    }
    for (auto m = std::sregex_iterator(text.begin(), text.end(), offset); m != std::sregex_iterator(); ++m)
        grouped((*m)[1].str());
}

// A refused load says in one Czech sentence which file, which part of it is damaged and that the
// game goes on unchanged: the file named once, no words of the platform or of the file's fields.
TEST_F(DamagedSave, ARefusalIsOneCzechSentenceNamingTheFileOnce) {
    World& w = world();
    const std::string good = *good_;
    auto tokenAt = [&](size_t at) { return std::pair{at, size_t(uint8_t(good[at])) + 1}; };
    const auto dayIndexToken = tokenAt(layout_[6] + 1);  // after the one-character programme page
    const auto countToken = tokenAt(layout_[16]);
    const size_t leagueCodeChar = countToken.first + countToken.second + 1;
    const std::string withCapacity = [&] {
        const std::function<void()> undo = set(w.leagueTeams[4].capacity, 2'000'000);
        std::string bytes = bytesOf(w);
        undo();
        return bytes;
    }();
    const struct {
        const char* name;
        std::string bytes;
        std::string reason;  // what the sentence says after the file's name
    } cases[] = {
        {"not a number",
         std::string(good).replace(dayIndexToken.first, dayIndexToken.second, encodeToken("f")),
         fmt::sprintf(
             "nelze nahrát, protože je poškozená v části 6 (kalendář) u bajtu %s: 'f' není celé číslo",
             formatInt64(int64_t(dayIndexToken.first + 2)))},
        {"cut short", good.substr(0, layout_[22] + 10),
         fmt::sprintf("nelze nahrát, protože je zkrácená: má jen %s bajtů a končí v části 22 (soutěže)",
                      formatInt64(int64_t(layout_[22] + 10)))},
        {"a byte no writer makes", std::string(good).replace(leagueCodeChar, 1, 1, char(5)),
         fmt::sprintf("nelze nahrát, protože je poškozená v části 16 (ligy) u bajtu %s",
                      formatInt64(int64_t(leagueCodeChar)))},
        {"a value out of range", withCapacity, "nelze nahrát, protože je poškozená v části 18 (týmy ligy): "},
        {"three bytes more", good + "abc",
         fmt::sprintf(
             "nelze nahrát, protože je poškozená v části 25 (volby) u bajtu %s: za poslední volbou stojí "
             "ještě 3 bajty navíc",
             formatInt64(int64_t(good.size())))},
        {"one byte more", good + "a",
         fmt::sprintf(
             "nelze nahrát, protože je poškozená v části 25 (volby) u bajtu %s: za poslední volbou stojí "
             "ještě 1 bajt navíc",
             formatInt64(int64_t(good.size())))},
        {"empty", "", "nelze nahrát, protože je prázdná"},
        {"no saved game", "Toto je dopis, ne uložená hra.", "nelze nahrát, protože to není uložená hra KVR"},
        {"an older version", olderVersion(good),
         "nelze nahrát, protože byla uložena ve starší verzi KVR a není kompatibilní"},
    };
    ScopedScriptedPort port;
    const fs::path path = file("veta.svc");
    const std::string shown = shortPathForMessage(path.string(), 40);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(path, c.bytes);
        port.boxes.clear();
        EXPECT_FALSE(loadSavedGame(path.string()));
        ASSERT_EQ(port.boxes.size(), 1u);
        const std::string& text = port.boxes[0].text;
        EXPECT_EQ(port.boxes[0].title, kLoadErrorTitle);
        EXPECT_NE(text.find("\"" + shown + "\" " + c.reason), std::string::npos) << text;
        EXPECT_TRUE(text.starts_with("Uloženou hru \"") || text.starts_with("Soubor \"")) << text;
        EXPECT_TRUE(text.ends_with("; hra pokračuje beze změny.")) << text;
        EXPECT_EQ(text.find(". "), std::string::npos) << "more than one sentence: " << text;
        EXPECT_EQ(text.find(shown), text.rfind(shown)) << "the file twice: " << text;
        for (const char* english :
             {"is not", "valid", "integer", "floating", "Range", "error", "out of", "does not", "count"})
            EXPECT_EQ(text.find(english), std::string::npos) << english << ": " << text;
        expectCzechByteForms(text);
        test::expectNumbersGrouped(text);
    }
    EXPECT_EQ(&world(), &w);
    EXPECT_EQ(port.mainScreenShown, 0);
}

// A file that ends early is told as cut short wherever it ends: inside a token or a length-prefixed
// text, between two tokens, right after a count whose items are missing, inside a team record, at a
// section's border and at exactly half its length. Only a file that has not even its mark whole is
// no saved game.
TEST_F(DamagedSave, AFileThatEndsEarlyIsToldAsCutShortWhereverItEnds) {
    const std::string& good = *good_;
    std::vector<size_t> cuts = {good.size() / 2, good.size() - 1, 2, 3, 5};
    for (int s = 1; s <= kSavedGameSections; ++s)
        for (const size_t at : {layout_[size_t(s)] - 1, layout_[size_t(s)], layout_[size_t(s)] + 1})
            cuts.push_back(at);
    // The first tokens of the teams (the directory's length, the club count, the team count, the first
    // team's fields), cut after each and inside each.
    for (size_t at = layout_[1], k = 0; k < 12; ++k, at += size_t(uint8_t(good[at])) + 1)
        for (const size_t in : {at, at + 1, at + 2}) cuts.push_back(in);
    // The inbox: counts and raw texts.
    for (size_t at = layout_[8]; at < layout_[8] + 40 && at < layout_[9]; ++at) cuts.push_back(at);
    // Spread over the whole file, and about its middle.
    for (size_t k = 1; k < 40; ++k) cuts.push_back(good.size() * k / 40);
    for (size_t at = good.size() / 2 - 20; at < good.size() / 2 + 20; ++at) cuts.push_back(at);
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());

    ScopedScriptedPort port;
    const fs::path path = file("zkracena.svc");
    const std::string shown = shortPathForMessage(path.string(), 40);
    static const std::regex cutText(
        "Uloženou hru \"[^\"]*\" nelze nahrát, protože je zkrácená: má jen ([0-9,]+) "
        "(bajt|bajty|bajtů) a končí v části [0-9]+ \\([^)]+\\); hra pokračuje "
        "beze změny\\.");
    for (const size_t cut : cuts) {
        SCOPED_TRACE("cut at " + std::to_string(cut) + " of " + std::to_string(good.size()));
        writeFile(path, good.substr(0, cut));
        port.boxes.clear();
        EXPECT_FALSE(loadSavedGame(path.string()));
        ASSERT_EQ(port.boxes.size(), 1u);
        const std::string& text = port.boxes[0].text;
        std::smatch m;
        if (!std::regex_match(text, m, cutText)) {
            ADD_FAILURE() << text;
            continue;
        }
        EXPECT_EQ(m[1].str(), formatInt64(int64_t(cut))) << text;
    }
    // Before its mark is whole a file is no saved game.
    writeFile(path, good.substr(0, 1));
    port.boxes.clear();
    EXPECT_FALSE(loadSavedGame(path.string()));
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_NE(port.boxes[0].text.find("není uložená hra KVR"), std::string::npos) << port.boxes[0].text;
    EXPECT_EQ(port.mainScreenShown, 0);
}

// ---- many damaged files -----------------------------------------------------------------------

// Damage of one kind at a place the seed picks: a cut, a flipped byte, a changed count, team key or
// team id. Counts, keys and ids are found by their tokens, so a change may also hit another token
// that happens to look the same; that is damage too.
std::string damaged(const std::string& good, const SavedGameLayout& layout, const World& w, uint32_t seed,
                    std::string& what) {
    std::mt19937 random(seed);
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    std::string bytes = good;
    // Every occurrence of a token in the file.
    auto places = [&](const std::string& token) {
        std::vector<size_t> at;
        for (size_t p = bytes.find(token); p != std::string::npos; p = bytes.find(token, p + 1))
            at.push_back(p);
        return at;
    };
    auto replaceOne = [&](const std::string& from, const std::string& to) {
        const std::vector<size_t> at = places(encodeToken(from));
        if (at.empty()) return false;
        bytes.replace(at[pick(at.size())], encodeToken(from).size(), encodeToken(to));
        return true;
    };
    const int32_t keys = int32_t(w.teamKeys.size());
    auto wrongId = [&]() -> int32_t {
        switch (pick(6)) {
            case 0:
                return 0;
            case 1:
                return -1;
            case 2:
                return keys;
            case 3:
                return w.clubTeamCount;
            case 4:
                return INT32_MAX;
            default:
                return int32_t(pick(size_t(keys)));
        }
    };
    switch (pick(5)) {
        case 0: {
            const size_t cut = pick(bytes.size());
            what = "cut at " + std::to_string(cut);
            bytes.resize(cut);
            break;
        }
        case 1: {
            const size_t at = pick(bytes.size());
            what = "byte " + std::to_string(at) + " flipped";
            bytes[at] = char(pick(256));
            break;
        }
        case 2: {
            // The counts that open sections 5, 8, 13, 14 and 16, and the three of the header.
            const std::vector<int> sections = {1, 5, 8, 13, 14, 16};
            const int section = sections[pick(sections.size())];
            size_t at = layout[size_t(section)];
            if (section == 1)
                for (size_t skip = pick(3); skip > 0; --skip) at += size_t(uint8_t(bytes[at])) + 1;
            const size_t length = size_t(uint8_t(bytes[at])) + 1;
            TokenReader in(bytes.substr(at, length));
            const int32_t count = readTokenInt(in);
            const int32_t changed =
                std::vector<int32_t>{count + 1, count - 1, 0, count * 2, INT32_MAX}[pick(5)];
            what = "count of section " + std::to_string(section) + " " + std::to_string(count) + " -> " +
                   std::to_string(changed);
            bytes.replace(at, length, encodeToken(std::to_string(changed)));
            break;
        }
        case 3: {
            const Tliga& league = w.leagues[1 + pick(w.leagues.size() - 1)];
            if (league.clubCount < 1) break;
            const std::string key = league.clubs[1 + pick(size_t(league.clubCount))].key.str();
            const Tliga& other = w.leagues[1 + pick(w.leagues.size() - 1)];
            std::string to =
                other.clubCount > 0 ? other.clubs[1 + pick(size_t(other.clubCount))].key.str() : "";
            if (pick(3) == 0) to = "klic" + std::to_string(pick(1000));
            what = "key " + key + " -> " + to;
            replaceOne(key, to);
            break;
        }
        default: {
            const int32_t id = int32_t(1 + pick(size_t(keys - 1)));
            const int32_t to = wrongId();
            what = "id " + std::to_string(id) + " -> " + std::to_string(to);
            replaceOne(std::to_string(id), std::to_string(to));
            break;
        }
    }
    return bytes;
}

// How many damaged files the property test tries and how many of those that load it plays on;
// KVR_DAMAGED_SAVES ("files" or "files,played") runs the long form.
std::pair<int, int> damagedRuns() {
    int files = 40, played = 1;
    if (const char* text = std::getenv("KVR_DAMAGED_SAVES")) {
        files = std::max(1, std::atoi(text));
        const char* comma = std::strchr(text, ',');
        played = comma ? std::atoi(comma + 1) : files;
    }
    return {files, played};
}

TEST_F(DamagedSave, ADamagedFileIsRefusedOrPlaysOnThroughASeasonsEnd) {
    const auto [files, toPlay] = damagedRuns();
    const std::string before = bytesOf(world());
    ScopedScriptedPort port;
    int refused = 0, played = 0;
    for (int i = 0; i < files; ++i) {
        std::string what;
        const std::string bytes = damaged(*good_, layout_, world(), 1000u + uint32_t(i), what);
        SCOPED_TRACE("seed " + std::to_string(1000 + i) + ": " + what);
        std::unique_ptr<World> loaded;
        try {
            loaded = readSavedGameWorld(bytes, "poskozena.svc", world());
        } catch (const Error& e) {
            ++refused;
            EXPECT_NE(std::string(e.what()).find("poskozena.svc"), std::string::npos) << e.what();
            continue;
        }
        if (played >= toPlay) continue;
        ++played;
        // A loaded game plays 200 days, past the season's end, without an error; then the running
        // game comes back.
        std::unique_ptr<World> running = replaceWorld(std::move(loaded));
        World& w = world();
        w.autosaveEachRound = w.autosaveSeasonEnd = w.autosaveSeasonStart = false;
        HeadlessRunOptions run;
        run.maxDays = 200;
        run.seasonEnds = 1;
        try {
            const HeadlessRunResult r = runHeadless(w, run);
            EXPECT_EQ(r.seasonEnds, 1);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
        replaceWorld(std::move(running));
    }
    EXPECT_GT(refused, files / 2);
    EXPECT_TRUE(bytesOf(world()) == before);
}

// A season whose template gives a competition fewer days than it has rounds (the game's own new
// season reports such a template after a move to a larger league, and plays what it can): the load
// takes it, and it plays through its end, the competition without its last round. The same day
// taken out of the calendar alone is refused: the template still gives it.
TEST_F(DamagedSave, ACalendarTooShortForACompetitionLoadsAndPlaysWhatItCan) {
    World& w = world();
    int32_t last = -1;
    for (int32_t d = w.dayIndex; d + 1 < int32_t(w.calendar.size()); ++d)
        if (w.calendar[size_t(d)].code == "l") last = d;
    ASSERT_GT(last, w.dayIndex);
    size_t lastCode = w.dayCodeTemplate.size();
    while (lastCode > 0 && w.dayCodeTemplate[lastCode - 1] != "l") --lastCode;
    ASSERT_GT(lastCode, 0u);
    const TCalendarDay removed = w.calendar[size_t(last)];
    const std::vector<Text<3>> codes = w.dayCodeTemplate;
    w.calendar.erase(w.calendar.begin() + last);
    const std::string dayOnly = bytesOf(w);
    w.dayCodeTemplate.erase(w.dayCodeTemplate.begin() + std::ptrdiff_t(lastCode - 1));
    const std::string bytes = bytesOf(w);
    w.calendar.insert(w.calendar.begin() + last, removed);
    w.dayCodeTemplate = codes;

    try {
        readSavedGameWorld(dayOnly, "kratka.svc", w);
        ADD_FAILURE() << "a day taken out of the calendar alone loads";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("ale podle programu sezóny na něj patří"), std::string::npos)
            << e.what();
    }
    std::unique_ptr<World> loaded;
    ASSERT_NO_THROW(loaded = readSavedGameWorld(bytes, "kratka.svc", w));
    ScopedScriptedPort port;
    installSeasonEnd();  // the game's own, whatever competitions have their winner
    playThroughTheSeasonsEnd(std::move(loaded));
}

// ---- the running season changed ----------------------------------------------------------------

// The competitions the season runs, in one order.
std::vector<TCup*> runningCups(World& w) {
    std::vector<TCup*> cups;
    for (TCup* cup : {w.leagueCup.get(), w.nationalCup.get(), w.preseasonCup.get(), w.euroCup.get(),
                      w.jeuroCup.get(), w.worldCup.get(), w.caCup.get(), w.euroQualification.get(),
                      w.jeuroQualification.get(), w.nationalLeagueActive ? w.nationalLeague.get() : nullptr})
        if (cup) cups.push_back(cup);
    for (const auto* list : {&w.clubCups, &w.worldCupQualifications})
        for (const auto& cup : *list) cups.push_back(cup.get());
    return cups;
}

// One change of the running season that a file may carry and the load's first readings take: a
// calendar day still to come, a table's row, an entry of a stage, a tournament's year, a stage's
// marks, a played match. Returns what was changed.
std::string changeRunningSeason(World& w, uint32_t seed) {
    std::mt19937 random(seed);
    auto pick = [&](size_t n) {
        return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(random);
    };
    const std::vector<TCup*> cups = runningCups(w);
    const size_t coming = size_t(w.dayIndex) + pick(w.calendar.size() - 1 - size_t(w.dayIndex));
    TCalendarDay& day = w.calendar[coming];
    const std::string dayWhat = "day " + std::to_string(coming) + " (" + day.code.str() + ") ";
    switch (pick(8)) {
        case 0: {
            std::vector<std::string> codes = {"r", "k", "l", "n", "p", "euro", "wc", "ca"};
            for (const auto& cup : w.clubCups) codes.push_back(cup->info.id.str());
            const std::string to = codes[pick(codes.size())];
            day.code = to;
            return dayWhat + "code -> " + to;
        }
        case 1: {
            const int32_t to = std::vector<int32_t>{0, day.matchday - 1, day.matchday + 1}[pick(3)];
            day.matchday = to;
            return dayWhat + "number -> " + std::to_string(to);
        }
        case 2: {
            const int8_t to = int8_t(int32_t(pick(w.clubCups.size() + 1)) - 1);
            day.cupIndex = to;
            return dayWhat + "club competition -> " + std::to_string(to);
        }
        case 3: {
            std::vector<TGroupRow*> rows;
            for (TCup* cup : cups)
                for (TStageData& stage : cup->data.stages)
                    for (TGrp& g : stage.groups)
                        for (TGroupRow& r : g.rows) rows.push_back(&r);
            if (rows.empty()) return "no table";
            TGroupRow& row = *rows[pick(rows.size())];
            int32_t* fields[] = {&row.points, &row.wins,     &row.draws,
                                 &row.losses, &row.goalsFor, &row.goalsAgainst};
            const size_t f = pick(6);
            const int32_t by = std::vector<int32_t>{1, -1, 3, 30, -50, 2'147'483'000}[pick(6)];
            *fields[f] = int32_t(std::clamp<int64_t>(int64_t(*fields[f]) + by, INT32_MIN, INT32_MAX));
            return "table row of team " + std::to_string(row.teamId) + " field " + std::to_string(f) +
                   " by " + std::to_string(by);
        }
        case 4: {
            TCup& cup = *cups[pick(cups.size())];
            std::vector<TStageData*> stages;
            for (TStageData& s : cup.data.stages)
                if (!s.teams.empty()) stages.push_back(&s);
            if (stages.empty()) return "no entries";
            TStageData& stage = *stages[pick(stages.size())];
            const int32_t from = stage.teams[pick(stage.teams.size())].teamId;
            // Another team of any running competition, or any team of the directory.
            TCup& other = *cups[pick(cups.size())];
            std::vector<int32_t> ids;
            for (const TStageData& s : other.data.stages)
                for (const TTeamAndPath& t : s.teams) ids.push_back(t.teamId);
            const int32_t to = !ids.empty() && pick(3) > 0 ? ids[pick(ids.size())]
                                                           : int32_t(1 + pick(w.teamKeys.size() - 1));
            replaceTeam(stage, from, to);
            return cup.info.id.str() + ": team " + std::to_string(from) + " -> " + std::to_string(to);
        }
        case 5: {
            std::vector<TCup*> national;
            for (TCup* cup : cups)
                if (cup->info.national) national.push_back(cup);
            TCup& cup = *national[pick(national.size())];
            cup.info.year += pick(2) ? 1 : -1;
            return cup.info.id.str() + ": year -> " + std::to_string(cup.info.year);
        }
        case 6: {
            TCup& cup = *cups[pick(cups.size())];
            TStageData& stage = cup.data.stages[pick(cup.data.stages.size())];
            bool& mark = pick(2) ? stage.completed : stage.drawn;
            mark = !mark;
            return cup.info.id.str() + ": a stage's mark toggled";
        }
        default: {
            std::vector<Tzps*> played;
            for (TCup* cup : cups)
                for (TStageData& s : cup->data.stages)
                    for (TMatchArray& round : s.rounds)
                        for (Tzps& m : round)
                            if (isPlayed(m)) played.push_back(&m);
            if (played.empty()) return "no played match";
            Tzps& m = *played[pick(played.size())];
            m.text.clear();
            switch (pick(3)) {
                case 0:
                    m.attendance = 0;
                    return "a played match unplayed";
                case 1:
                    m.attendance = -1;
                    return "a played match's crowd -1";
                default:
                    m.teams[1].goals = int8_t(m.teams[1].goals + 1);
                    return "a played match's home goals + 1";
            }
        }
    }
}

// How many changed files the property test tries at each save point; KVR_CHANGED_SEASONS runs the
// long form.
int changedSeasons() {
    const char* text = std::getenv("KVR_CHANGED_SEASONS");
    return text ? std::max(1, std::atoi(text)) : 10;
}

// A career of the sample world some seasons on, about `days` into that season.
void startRealGameInSeason(bool nationalCoach, int32_t season, int32_t days) {
    startRealGame(nationalCoach, season == 0 ? days : 1);
    if (season == 0) return;
    World& w = world();
    HeadlessRunOptions run;
    run.seasonEnds = season;
    run.stopRequested = [&w, season, days] { return w.seasonIndex == season && w.dayIndex >= days; };
    runHeadless(w, run);
    ASSERT_EQ(w.seasonIndex, season);
}

// A file whose running season was changed is refused, or plays through the season's end with every
// competition of the season won, the national-team ones included (the season end's own check). The
// files are made from a club coach's season without a qualification, the seasons of the Euro's and
// of the World Cup's qualifications (a club coach's and a national coach's), and a season's last
// days.
TEST_F(DamagedSave, AChangedRunningSeasonIsRefusedOrFinishesEveryCompetition) {
    ScopedScriptedPort port;
    const int files = changedSeasons();
    const struct {
        bool national;
        int32_t season, days;
    } points[] = {{false, 0, kDaysPlayed}, {false, 1, 25}, {true, 3, 50}, {false, 2, 105}};
    for (const auto& point : points) {
        SCOPED_TRACE(fmt::sprintf("season %d, day %d, %s", point.season, point.days,
                                  point.national ? "national coach" : "club coach"));
        ASSERT_NO_FATAL_FAILURE(startRealGameInSeason(point.national, point.season, point.days));
        const std::string before = bytesOf(world());
        int refused = 0;
        for (int i = 0; i < files; ++i) {
            World& w = world();
            const World kept = w;
            const std::string what = changeRunningSeason(w, 5000u + uint32_t(i));
            const std::string bytes = bytesOf(w);
            w = kept;
            SCOPED_TRACE("seed " + std::to_string(5000 + i) + ": " + what);
            std::unique_ptr<World> loaded;
            try {
                loaded = readSavedGameWorld(bytes, "zmenena.svc", w);
            } catch (const Error& e) {
                ++refused;
                EXPECT_NE(std::string(e.what()).find("zmenena.svc"), std::string::npos) << e.what();
                continue;
            }
            playThroughTheSeasonsEnd(std::move(loaded));
        }
        if (std::getenv("KVR_CHANGED_SEASONS"))
            std::printf("season %d: %d of %d changed files refused\n", point.season, refused, files);
        EXPECT_TRUE(bytesOf(world()) == before);
    }
}

// ---- the developer panel's team switch ---------------------------------------------------------

struct TeamSwitch {
    const char* name;
    bool national;  // the career's coach before the switch
    int32_t day, item;
};

class AfterTheTeamSwitch : public ::testing::TestWithParam<TeamSwitch> {
  protected:
    void TearDown() override {
        setUnixTimeSource({});
        setRandomizeSource({});
        resetWorld();
    }
};

// The share of the possible points the team won in the season: a club's in its league, a national
// team's in every national-team competition it played.
int32_t pointsShare(const World& w, int32_t team) {
    int32_t points = 0, possible = 0;
    for (const TCup* cup : seasonCompetitions(w)) {
        if (isNationalTeamId(w, team) ? !cup->info.national : cup != w.leagueCup.get()) continue;
        for (const TStageData& stage : cup->data.stages)
            for (const TMatchArray& round : stage.rounds)
                for (const Tzps& m : round) {
                    const int side = m.teams[1].teamId == team ? 1 : m.teams[2].teamId == team ? 2 : 0;
                    if (!isPlayed(m) || side == 0) continue;
                    const int32_t own = m.teams[size_t(side)].goals, other = m.teams[size_t(3 - side)].goals;
                    points += own > other ? 3 : own == other ? 1 : 0;
                    possible += 3;
                }
    }
    return possible > 0 ? int32_t(std::nearbyint(points * 100.0 / possible)) : 0;
}

// A finished season shows one team, the one coached at its end, in the career overview, the
// season report and the evaluation: its name, league or "Reprezentace", a club's place, goal and
// money, the share of its points, the opponents of its records and its rating.
void expectTheSeasonOf(const World& w, int32_t season, int32_t team, int32_t share,
                       const SeasonEvaluation& evaluation) {
    const Tsezona& s = w.seasons.at(size_t(season));
    const bool national = isNationalTeamId(w, team);
    EXPECT_EQ(s.teamId, team);
    EXPECT_EQ(s.national, national);
    const std::string name = historyTeamName(w, team);
    const Tliga* league = seasonLeague(w, s);
    ASSERT_NE(league, nullptr);
    int32_t place = 0;
    for (size_t k = 0; k < s.leagueTable.size(); ++k)
        if (s.leagueTable[k].teamId == team) place = int32_t(k) + 1;

    const std::vector<std::string> row = overviewRow(w, season);
    EXPECT_EQ(row[1], crestMarkup(team));
    EXPECT_TRUE(row[2].starts_with(toUpper(name))) << row[2];
    EXPECT_EQ(row[4], national ? "Reprezentace" : league->name.str());
    EXPECT_EQ(row[6], national ? "" : fmt::sprintf("%d. místo", place));
    EXPECT_NE(row[10], "");

    const SeasonReport r = seasonReport(w, season);
    EXPECT_TRUE(r.teamName.starts_with(name)) << r.teamName;
    EXPECT_EQ(r.leagueName, league->name.str());
    EXPECT_EQ(r.national, national);
    EXPECT_EQ(r.noLeaguePosition, national);
    EXPECT_EQ(r.goalLine.empty(), national) << r.goalLine;
    EXPECT_EQ(r.moneyStart.empty(), national) << r.moneyStart;
    EXPECT_EQ(r.moneyEnd.empty(), national) << r.moneyEnd;
    EXPECT_EQ(r.ratingWord, row[10]);
    EXPECT_EQ(r.pointsPercent, share);
    for (const RecordRow& record : r.records)
        EXPECT_TRUE(record.teamId == 0 || isNationalTeamId(w, record.teamId) == national) << record.name;

    EXPECT_EQ(evaluation.national, national);
    EXPECT_EQ(evaluation.teamName, national ? w.currentLeague.countryName.str() : name);
    EXPECT_EQ(evaluation.ratingText, row[10]);
    EXPECT_EQ(std::any_of(evaluation.rows.begin(), evaluation.rows.end(),
                          [](const EvaluationRow& e) { return e.competition == "Liga"; }),
              !national);
}

// The developer panel's team switch moves the user within a season, a club's coach to his country
// and a national coach to a club, on a pre-season day, later and on the season's last day: the
// season plays on with the calendar and the competitions it was built with, the next one is built
// for the new team, and every day's save of both seasons loads again. The switched season is the
// new team's: a club's league places are those its league's rounds give, and its overview, report
// and evaluation show that team alone.
TEST_P(AfterTheTeamSwitch, EverySaveOfThatSeasonAndTheNextLoads) {
    const TeamSwitch& s = GetParam();
    ScopedScriptedPort port;
    startRealGame(s.national, s.day);
    World& w = world();
    switchManagedTeam(w, s.item);
    ASSERT_EQ(w.userTeamSlot == 25, !s.national);
    const int32_t team = userTeamId(w);
    int32_t refused = 0, days = 0, share = -1, wrongPlaces = 0;
    auto check = [&](World& today) {
        const Tsezona& running = today.seasons[size_t(today.seasonIndex)];
        if (!isNationalTeamId(today, running.teamId) &&
            running.positionHistory != leaguePlacesAfterRounds(*today.leagueCup, running.teamId) &&
            ++wrongPlaces <= 3)
            ADD_FAILURE() << "day " << today.dayIndex << " of season " << today.seasonIndex
                          << ": the league places are not those the rounds give";
        if (today.seasonIndex == 0 && today.dayIndex + 1 == int32_t(today.calendar.size()))
            share = pointsShare(today, team);
    };
    check(w);
    HeadlessRunOptions run;
    run.seasonEnds = 1;
    run.stopRequested = [&w] { return w.seasonIndex == 1 && w.dayIndex + 1 >= int32_t(w.calendar.size()); };
    run.afterDay = [&](World& today) {
        ++days;
        check(today);
        try {
            readSavedGameWorld(bytesOf(today), "den.svc", today);
        } catch (const std::exception& e) {
            if (++refused <= 3)
                ADD_FAILURE() << "day " << today.dayIndex << " of season " << today.seasonIndex << ": "
                              << e.what();
        }
    };
    EXPECT_EQ(runHeadless(w, run).seasonEnds, 1);
    EXPECT_EQ(refused, 0) << "of " << days << " days";
    EXPECT_EQ(w.seasonIndex, 1);
    // (Batch simulation shows no evaluation: it is described as the season's end describes it.)
    SeasonEvaluation evaluation;
    evaluation.rating = w.seasons[0].rating;
    describeSeasonEvaluation(w, evaluation);
    expectTheSeasonOf(w, 0, team, share, evaluation);
}

INSTANTIATE_TEST_SUITE_P(DeveloperPanel, AfterTheTeamSwitch,
                         ::testing::Values(TeamSwitch{"ClubToCountryInThePreseason", false, 5, 0},
                                           TeamSwitch{"ClubToCountryLater", false, 60, 0},
                                           TeamSwitch{"CountryToClubInThePreseason", true, 5, 2},
                                           TeamSwitch{"CountryToClubLater", true, 90, 1},
                                           TeamSwitch{"CountryToClubOnTheLastDay", true, 1000, 1}),
                         [](const ::testing::TestParamInfo<TeamSwitch>& info) { return info.param.name; });

// ---- what the load takes, play finishes and saves again ----------------------------------------

// The kinds of damage: a list a coming routine walks, a coming calendar day taken out or recoded, a
// league position or a table's order, and each field of the load's list of derived fields set to
// another value of its type.
enum DamageKind { listDamage, removedDay, recodedDay, derivedField, listedField, damageKinds };

using Damages = std::array<std::vector<Damage>, damageKinds>;

// A list emptied and cut by its last entry; `list` finds it in the world it is given.
template <typename List>
void addListDamages(Damages& out, World& w, const std::string& what, std::function<List&(World&)> list) {
    if (list(w).empty()) return;
    out[listDamage].push_back({what + " emptied", [list](World& w) { list(w).clear(); }});
    out[listDamage].push_back({what + " without its last entry", [list](World& w) { list(w).pop_back(); }});
}

// The first club competition held by another club: its definition and the running competition made
// from it, which takes its holder.
std::function<void()> holdBy(World& w, const std::string& key) {
    const World kept = w;
    TCupInfo& def = w.clubCupDefinitions.front();
    def.holderKey = key;
    for (const CupPtr& cup : w.clubCups)
        if (cup->info.id == def.id) cup->info.holderKey = key;
    return [&w, kept] { w = kept; };
}

// Each field of the load's list of derived fields set to another value of its type: another team of
// the directory (one of the other kind, a final's loser), another stage, on or off, another place.
// A damage's text begins with the field's name in the list.
void addListedFieldDamages(World& w, std::vector<Damage>& out) {
    auto add = [&out](const char* field, const std::string& what, std::function<void(World&)> apply) {
        out.push_back({std::string(field) + ": " + what, std::move(apply)});
    };
    const int32_t club = w.leagueTeams[1].id, otherClub = w.leagueTeams[2].id;
    const int32_t national = w.countries.front().nationalTeamId;
    for (const int32_t d : {w.dayIndex + 1, int32_t(w.calendar.size()) - 2})
        if (d > w.dayIndex && d + 1 < int32_t(w.calendar.size()))
            add("TCalendarDay.caption (coming days)", "day " + std::to_string(d),
                [d](World& w) { w.calendar[size_t(d)].caption = "Jiné kolo"; });

    const std::vector<TCup*> cups = runningCups(w);
    for (size_t c = 0; c < cups.size(); ++c) {
        const TCup& cup = *cups[c];
        const std::string id = cup.info.id.str();
        auto setWinner = [c](int32_t team) {
            return [c, team](World& w) { runningCups(w)[c]->data.winner = team; };
        };
        add("TCupData.winner", id + " won by a team of the other kind",
            setWinner(cup.info.national ? club : national));
        const TStageData& last = cup.data.stages.back();
        for (const TTeamAndPath& t : last.teams)
            if (t.teamId != cup.data.winner) {
                add("TCupData.winner", id + " won by another team of its last stage", setWinner(t.teamId));
                break;
            }
        if (cup.data.winner != 0) add("TCupData.winner", id + " without its winner", setWinner(0));
        // A team that went on from an ended stage swapped for one that stayed there.
        bool swapped = false;
        for (size_t s = 1; s < cup.data.stages.size() && !swapped; ++s)
            for (const TQuota& row : cup.info.stages[s].quotas) {
                if (row.source.str() != id || swapped) continue;
                const auto left =
                    std::find_if(cup.info.stages.begin(), cup.info.stages.begin() + std::ptrdiff_t(s),
                                 [&](const TStage& st) { return st.id == row.kind; });
                const size_t t = size_t(left - cup.info.stages.begin());
                if (t >= s || !cup.data.stages[t].completed) continue;
                auto in = [](const TStageData& st, int32_t team) {
                    return std::any_of(st.teams.begin(), st.teams.end(),
                                       [team](const TTeamAndPath& e) { return e.teamId == team; });
                };
                for (const TTeamAndPath& went : cup.data.stages[s].teams) {
                    if (!in(cup.data.stages[t], went.teamId)) continue;
                    for (const TTeamAndPath& stayed : cup.data.stages[t].teams)
                        if (!in(cup.data.stages[s], stayed.teamId)) {
                            add("TStageData.teams (from an ended stage)",
                                id + " stage " + std::to_string(s) + " takes one that stayed behind",
                                [c, s, from = went.teamId, to = stayed.teamId](World& w) {
                                    replaceTeam(runningCups(w)[c]->data.stages[s], from, to);
                                });
                            swapped = true;
                            break;
                        }
                    if (swapped) break;
                }
            }
        // The first played match's marks and second-leg flag switched.
        for (size_t s = 0; s < cup.data.stages.size(); ++s) {
            const TRounds& rounds = cup.data.stages[s].rounds;
            if (rounds.empty() || rounds[0].empty() || !isPlayed(rounds[0][0])) continue;
            const char* marks = "Tzps.teams.marked, secondLeg, firstLegGoals";
            // (A match is written from the text it caches.)
            add(marks, id + " stage " + std::to_string(s) + " home side's mark switched", [c, s](World& w) {
                Tzps& m = runningCups(w)[c]->data.stages[s].rounds[0][0];
                m.teams[1].marked = !m.teams[1].marked;
                m.text.clear();
            });
            add(marks, id + " stage " + std::to_string(s) + " second leg switched", [c, s](World& w) {
                Tzps& m = runningCups(w)[c]->data.stages[s].rounds[0][0];
                m.secondLeg = !m.secondLeg;
                m.text.clear();
            });
            break;
        }
        add("TCup.userTakesPart", id + " switched", [c](World& w) {
            TCup& cup = *runningCups(w)[c];
            cup.userTakesPart = !cup.userTakesPart;
        });
        for (size_t s = 0; s < cup.data.stages.size(); ++s)
            if (!cup.data.stages[s].groups.empty()) {
                add("TGrp.letter", id + " stage " + std::to_string(s),
                    [c, s](World& w) { runningCups(w)[c]->data.stages[s].groups[0].letter = "Z"; });
                break;
            }
    }
    add("World.nationalLeagueActive", "switched",
        [](World& w) { w.nationalLeagueActive = !w.nationalLeagueActive; });

    const Tsezona& season = w.seasons[size_t(w.seasonIndex)];
    const char* entries = "TSeasonCupEntry.winner, reached (running season)";
    for (size_t e = 0; e < season.cups.size(); ++e) {
        auto entry = [e](World& w) -> TSeasonCupEntry& { return w.seasons[size_t(w.seasonIndex)].cups[e]; };
        const std::string id = season.cups[e].cupId.str();
        add(entries, id + " won by another team",
            [entry, otherClub](World& w) { entry(w).winner = otherClub; });
        add(entries, id + " a stage further", [entry](World& w) { ++entry(w).reached; });
        add(entries, id + " reached 100", [entry](World& w) { entry(w).reached = 100; });
    }
    const char* record = "Tsezona.teamId, national, league, rating, goal";
    auto running = [](World& w) -> Tsezona& { return w.seasons[size_t(w.seasonIndex)]; };
    const int32_t another = w.leagueTeams[size_t(w.userTeamSlot == 2 ? 1 : 2)].id;
    add(record, "another club's", [running, another](World& w) { running(w).teamId = another; });
    add(record, "national switched", [running](World& w) { running(w).national = !running(w).national; });
    add(record, "another league",
        [running](World& w) { running(w).league = running(w).league % w.leagueCount + 1; });
    add(record, "rated 3", [running](World& w) { running(w).rating = 3; });
    add(record, "another goal", [running](World& w) {
        running(w).goal.code = int8_t(running(w).goal.code == goalMidTable ? goalChampion : goalMidTable);
    });
    add(record, "expected 120th", [running](World& w) { running(w).goal.expectedPosition = 120; });
    const char* course = "Tsezona.positionHistory (running season)";
    add(course, "a place of a round not played",
        [running](World& w) { running(w).positionHistory.push_back(1); });
    if (!season.positionHistory.empty())
        add(course, "the last place another", [running](World& w) {
            uint8_t& last = running(w).positionHistory.back();
            last = uint8_t(last % w.currentLeague.clubCount + 1);
        });
    if (w.seasonIndex >= 1 && !w.clubCupDefinitions.empty())
        add("TCupInfo.holderKey (the club competitions)", "another club", [otherClub](World& w) {
            holdBy(w, w.teamKeys[size_t(w.clubCupDefinitions.front().holderKey.str() ==
                                                w.teamKeys[size_t(otherClub)].str()
                                            ? otherClub - 1
                                            : otherClub)]
                          .str());
        });

    add("Ttym.predictedPosition", "120th", [](World& w) { w.leagueTeams[1].predictedPosition = 120; });
    add("Ttym.predictedPosition", "the second club's place",
        [](World& w) { w.leagueTeams[1].predictedPosition = w.leagueTeams[2].predictedPosition; });

    const char* loans = "Thrac.loanClubKey, loanClubName, value < 0 (loans)";
    add(loans, "a loan from the borrower itself", [](World& w) {
        Ttym& team = w.leagueTeams[size_t(w.userTeamSlot == 25 ? 1 : w.userTeamSlot)];
        Thrac& p = team.players[5];
        p.loanClubKey = team.key;
        p.loanClubName = team.shortName;
        p.loanMatches = 5;
    });
    add(loans, "from a club of another league that never had him", [](World& w) {
        Ttym& team = w.leagueTeams[size_t(w.userTeamSlot == 25 ? 1 : w.userTeamSlot)];
        const TLeagueClub& lender =
            w.leagues[size_t(w.currentLeague.code == w.leagues[2].code ? 3 : 2)].clubs[1];
        Thrac& p = team.players[5];
        p.loanClubKey = lender.key.str();
        p.loanClubName = lender.name.str().substr(0, 20);
        p.loanMatches = 5;
    });
    add(loans, "lent to a club without his copy", [](World& w) {
        Thrac& p = w.leagueTeams[1].players[5];
        p.value = -2;
        p.contractYears = 2;
        p.injury = 4;
    });

    add("World.currentLeague", "one more promoted", [](World& w) { ++w.currentLeague.promoted; });
    const char* history = "Tsezona.leagueTable, awardLists (running season)";
    add(history, "a row more in the table", [running](World& w) {
        running(w).leagueTable.push_back({w.leagueTeams[1].id, 99, "0:0", 0, 0, 0});
    });
    add(history, "a scorer more", [running](World& w) {
        running(w).awardLists[awardTopScorers].push_back({"Nikdo ,Nikdo", w.leagueTeams[1].id, "1"});
    });
    const char* rows = "TLeagueClub.name, country; Thrac.playedToday";
    add(rows, "a club of the second league renamed",
        [](World& w) { w.leagues[2].clubs[1].name = "Jiný klub"; });
    add(rows, "a player's match still marked", [](World& w) { w.leagueTeams[1].players[1].playedToday = 1; });
    const char* countries = "Tcountry.leagues, otherClubKeys";
    const int32_t home = w.countryCodeMap.find(w.currentLeague.country.str());
    add(countries, "the home country without its last league",
        [home](World& w) { w.countries[size_t(home)].leagues.pop_back(); });
    add(countries, "a league club among the other clubs",
        [home](World& w) { w.countries[size_t(home)].otherClubKeys.push_back(w.leagueTeams[1].key.str()); });
    add("Tcountry.ratings, squad (skills)", "a rating of 120",
        [home](World& w) { w.countries[size_t(home)].ratings.forwards = 120; });
    add("World.clubTeamCount, teamKeys, teamOrigins", "one origin less",
        [](World& w) { w.teamOrigins.pop_back(); });
}

// Each field of the list that the load does not compare with its sources set to another value: the
// file is refused by another check, or play recomputes the field before it reads it, or the field is
// only shown. A damage's text begins with the field's name in the list.
void addUnlistedFieldDamages(World& w, std::vector<Damage>& out) {
    auto add = [&out](const char* field, const std::string& what, std::function<void(World&)> apply) {
        out.push_back({std::string(field) + ": " + what, std::move(apply)});
    };
    auto running = [](World& w) -> Tsezona& { return w.seasons[size_t(w.seasonIndex)]; };
    add("TCup.info (the running competitions' definitions)", "the first one renamed",
        [](World& w) { runningCups(w).front()->info.name = "Jiná soutěž"; });
    add("TGrp.rows (order and figures)", "the first table's first row a point more", [](World& w) {
        for (TCup* cup : runningCups(w))
            for (TStageData& stage : cup->data.stages)
                if (!stage.groups.empty() && !stage.groups[0].rows.empty()) {
                    ++stage.groups[0].rows[0].points;
                    return;
                }
    });
    if (w.dayIndex + 1 < int32_t(w.calendar.size()))
        add("TCalendarDay.code, cupIndex, matchday", "tomorrow's number one more",
            [](World& w) { ++w.calendar[size_t(w.dayIndex) + 1].matchday; });
    add("TStageData.drawn, completed", "the first stage's end switched", [](World& w) {
        TStageData& stage = runningCups(w).front()->data.stages.front();
        stage.completed = !stage.completed;
    });
    add("TCupData.scorers, goalkeepers, marks, attendances, allStars", "the lists emptied", [](World& w) {
        for (TCup* cup : runningCups(w)) cup->data.scorers.clear(), cup->data.attendances.clear();
    });
    add("Tsezona.pointsPercent, Ttym.pointsPercent", "99 %", [running](World& w) {
        running(w).pointsPercent = 99;
        w.leagueTeams[1].pointsPercent = 99;
    });
    add("Tsezona.moneyStart, moneyEnd", "a million more at the start",
        [running](World& w) { running(w).moneyStart += 1'000'000; });
    add("Tsezona.firstHalfGoals, secondHalfGoals, homeGoals, awayGoals", "goals more", [running](World& w) {
        running(w).firstHalfGoals += 5;
        running(w).homeGoals += 3;
    });
    add("Tsezona.team, bestPlayers, matchRecords, strengthStart, strengthEnd and the match counts",
        "another start and record", [running](World& w) {
            running(w).strengthStart = "1.00";
            running(w).matchRecords[0].value1 += 7;
        });
    add("Thrac.value, level, form, condition (the stored clubs' players)", "others within their ranges",
        [](World& w) {
            for (const Tliga& league : w.leagues)
                if (league.code != w.currentLeague.code && league.clubCount > 0) {
                    Thrac& p = w.teamStore.at(league.clubs[1].key.str())->editTeam().players[1];
                    p.value += 1000, p.level = int8_t((p.level + 1) % 4), p.form = 20, p.condition = 55.5;
                    return;
                }
        });
    add("Thrac.value (51 and more)", "a price more", [](World& w) {
        for (Thrac& p : w.leagueTeams[1].players)
            if (p.value >= 51) p.value += 1000;
    });
    if (w.userTeamSlot >= 1 && w.userTeamSlot <= 24)
        add("SaleSlot.price (the user's listed players)", "a listing at a price of 1", [](World& w) {
            Ttym& user = w.leagueTeams[size_t(w.userTeamSlot)];
            for (SaleSlot& sale : user.sales)
                if (!sale.player.empty() && sale.state == 1) {
                    sale.price = 1;
                    return;
                }
            openSale(user, user.players[size_t(lastPlayerSlot(user))].name.str(), 1);
        });
    add("Thrac.unavailable", "the first player out",
        [](World& w) { w.leagueTeams[1].players[1].unavailable = 3; });
    add("Thrac.leagueMatches, leagueGoals, leagueGradeSum, matches, squadMatches, goals, gradeSum, yellows, "
        "reds, leagueYellows, leagueReds, cupYellows, cupReds, continentalYellows, continentalReds, fouls, "
        "shots, shotsOnTarget, ballsWon, ballsKept, duels, ballsHeld, crosses, accurateCrosses",
        "goals and matches more", [](World& w) {
            Thrac& p = w.leagueTeams[1].players[2];
            p.leagueGoals += 3;
            p.matches += 2;
            p.leagueYellows += 1;
        });
    add("Thrac.leagueYellowTally, leagueRedTally, leagueBan, cupBan, continentalBan", "a ban", [](World& w) {
        Thrac& p = w.leagueTeams[1].players[3];
        p.leagueBan = 2;
        p.leagueYellowTally = 3;
    });
    add("TLeagueClub.strength, level", "a club stronger",
        [](World& w) { w.leagues[1].clubs[1].strength += 5; });
    if (w.scenarioMode && !w.scenario.goals.empty())
        add("TScenarioGoal.done", "the first goal switched",
            [](World& w) { w.scenario.goals[0].done = !w.scenario.goals[0].done; });
    add("Tcountry.coefficients, coefficientRank, clubCoefficients; TCupInfo.holderKey (the tournaments)",
        "a club's points more", [](World& w) {
            for (Tcountry& c : w.countries)
                for (TteamCoeff& club : c.clubCoefficients)
                    if (!club.points.empty()) {
                        club.points.back() += 500;
                        return;
                    }
        });
}

// Every damage of the save point's world: each stage's entries, groups, group rows, rounds and the
// matches of its next and last rounds; the template; each coming day of a kind (the first
// and the last of each code, and today) taken out or recoded to every other code; the league
// positions and the order of the league's and the groups' tables.
Damages damagesOf(World& w) {
    Damages out;
    const std::vector<TCup*> cups = runningCups(w);
    for (size_t c = 0; c < cups.size(); ++c) {
        auto cup = [c](World& w) -> TCup& { return *runningCups(w)[c]; };
        const TCup& here = *cups[c];
        for (size_t s = 0; s < here.data.stages.size(); ++s) {
            const TStageData& stage = here.data.stages[s];
            const std::string at = here.info.id.str() + " stage " + std::to_string(s) + ": ";
            auto state = [cup, s](World& w) -> TStageData& { return cup(w).data.stages[s]; };
            addListDamages<TTeamAndPathArray>(
                out, w, at + "entries", [state](World& w) -> TTeamAndPathArray& { return state(w).teams; });
            addListDamages<std::vector<TGrp>>(
                out, w, at + "groups", [state](World& w) -> std::vector<TGrp>& { return state(w).groups; });
            if (!stage.groups.empty())
                addListDamages<std::vector<TGroupRow>>(
                    out, w, at + "last group's rows",
                    [state](World& w) -> std::vector<TGroupRow>& { return state(w).groups.back().rows; });
            addListDamages<TRounds>(out, w, at + "rounds",
                                    [state](World& w) -> TRounds& { return state(w).rounds; });
            size_t next = 0;
            while (next < stage.rounds.size() && isRoundPlayed(here, int32_t(s), int32_t(next))) ++next;
            for (const size_t r : {next, stage.rounds.size() - 1})
                if (r < stage.rounds.size())
                    addListDamages<TMatchArray>(
                        out, w, at + "round " + std::to_string(r),
                        [state, r](World& w) -> TMatchArray& { return state(w).rounds[r]; });
        }
    }
    addListDamages<std::vector<Text<3>>>(out, w, "template",
                                         [](World& w) -> std::vector<Text<3>>& { return w.dayCodeTemplate; });

    std::vector<std::pair<std::string, int8_t>> codes = {{"l", -1},     {"n", -1},  {"p", -1},
                                                         {"r", -1},     {"k", -1},  {"euro", -1},
                                                         {"jeuro", -1}, {"wc", -1}, {"ca", -1}};
    for (size_t k = 0; k < w.clubCups.size(); ++k) codes.push_back({w.clubCups[k]->info.id.str(), int8_t(k)});
    std::set<int32_t> days = {w.dayIndex};
    std::map<std::string, std::pair<int32_t, int32_t>> firstAndLast;
    for (int32_t d = w.dayIndex; d + 1 < int32_t(w.calendar.size()); ++d) {
        auto [entry, fresh] = firstAndLast.try_emplace(w.calendar[size_t(d)].code.str(), d, d);
        if (!fresh) entry->second.second = d;
    }
    for (const auto& [code, range] : firstAndLast) days.insert({range.first, range.second});
    for (const int32_t d : days) {
        const TCalendarDay& day = w.calendar[size_t(d)];
        const std::string at = "day " + std::to_string(d) + " (" + day.code.str() + ")";
        if (d + 1 < int32_t(w.calendar.size()))
            out[removedDay].push_back({at + " taken out", [d](World& w) { removeDay(w, d); }});
        for (const auto& [code, index] : codes)
            if (code != day.code.str() || index != day.cupIndex)
                out[recodedDay].push_back({at + " recoded " + code, [d, code, index](World& w) {
                                               w.calendar[size_t(d)].code = code;
                                               w.calendar[size_t(d)].cupIndex = index;
                                           }});
    }

    const int32_t clubs = w.currentLeague.clubCount;
    for (const int32_t slot : {w.userTeamSlot == 25 ? 1 : w.userTeamSlot, w.userTeamSlot == 1 ? 2 : 1})
        for (const int32_t to : {int32_t(w.leagueTeams[size_t(slot)].position) + 1, clubs})
            if (to != w.leagueTeams[size_t(slot)].position && to <= clubs)
                out[derivedField].push_back(
                    {"Ttym.position (the league's clubs): slot " + std::to_string(slot) + " position " +
                         std::to_string(to),
                     [slot, to](World& w) { w.leagueTeams[size_t(slot)].position = int8_t(to); }});
    for (size_t c = 0; c < cups.size(); ++c)
        for (size_t s = 0; s < cups[c]->data.stages.size(); ++s) {
            const TStageData& stage = cups[c]->data.stages[s];
            if (stage.groups.empty() || stage.groups[0].rows.size() < 2) continue;
            const std::vector<TGroupRow>& rows = stage.groups[0].rows;
            for (const size_t i : {size_t(0), rows.size() - 2}) {
                // Rows the sort holds equal may stand in either order.
                if (!compareGroupRows(rows[i], rows[i + 1]) && !compareGroupRows(rows[i + 1], rows[i]))
                    continue;
                out[derivedField].push_back({"TGrp.rows (order and figures): " + cups[c]->info.id.str() +
                                                 " stage " + std::to_string(s) + " table rows " +
                                                 std::to_string(i) + " and " + std::to_string(i + 1) +
                                                 " swapped",
                                             [c, s, i](World& w) {
                                                 auto& r = runningCups(w)[c]->data.stages[s].groups[0].rows;
                                                 std::swap(r[i], r[i + 1]);
                                             }});
            }
        }
    addUnlistedFieldDamages(w, out[derivedField]);
    addListedFieldDamages(w, out[listedField]);
    return out;
}

// How many damages of each kind the test tries at each save point; KVR_LOADABLE_SAVES runs more
// ("all": every one).
size_t damagesPerKind() {
    const char* text = std::getenv("KVR_LOADABLE_SAVES");
    if (!text) return 3;
    return std::string(text) == "all" ? SIZE_MAX : size_t(std::max(1, std::atoi(text)));
}

// A loaded game plays through its season's end (the season end's own check asks for every
// competition's winner), and each day's save is read back through the load.
void playToTheSeasonsEndSavingEachDay(std::unique_ptr<World> loaded) {
    std::unique_ptr<World> running = replaceWorld(std::move(loaded));
    World& game = world();
    HeadlessRunOptions run;
    run.maxDays = int32_t(game.calendar.size()) - game.dayIndex + 2;
    run.seasonEnds = 1;
    // Nobody judges a scenario's goals here: its game plays the season through past their deadline.
    run.pastScenarioEnd = true;
    run.afterDay = [](World& today) {
        try {
            readSavedGameWorld(bytesOf(today), "den.svc", today);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "day " << today.dayIndex << " of season " << today.seasonIndex << ": "
                          << e.what();
        }
    };
    try {
        EXPECT_EQ(runHeadless(game, run).seasonEnds, 1);
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
    }
    replaceWorld(std::move(running));
}

// The damages of the running game, a few of each kind (all in the long form): each file is refused,
// or plays through the season's end with every competition won and every day's save loading again.
void expectDamagesRefusedOrPlayedThrough(uint32_t seed, int& refused, int& played) {
    World& w = world();
    Damages all = damagesOf(w);
    const size_t perKind = damagesPerKind();
    std::mt19937 random(seed);
    for (std::vector<Damage>& kind : all) {
        std::shuffle(kind.begin(), kind.end(), random);
        for (size_t i = 0; i < kind.size() && i < perKind; ++i) {
            SCOPED_TRACE(kind[i].what);
            const World kept = w;
            kind[i].apply(w);
            const std::string bytes = bytesOf(w);
            w = kept;
            std::unique_ptr<World> loaded;
            try {
                loaded = readSavedGameWorld(bytes, "poskozena.svc", w);
            } catch (const Error& e) {
                ++refused;
                continue;
            }
            ++played;
            if (std::getenv("KVR_LOADABLE_SAVES")) std::printf("played through: %s\n", kind[i].what.c_str());
            playToTheSeasonsEndSavingEachDay(std::move(loaded));
        }
    }
}

// Plays the running game on until `until` holds (at most to the season's last day).
void playUntil(const std::function<bool(const World&)>& until) {
    World& w = world();
    HeadlessRunOptions run;
    run.stopRequested = [&w, until] { return until(w); };
    runHeadless(w, run);
}

// Save points of every kind of career and moment of its season: a club coach's season before its
// continental stages are drawn and between legs, in the group stages, on a national-team day and
// on its last day; a season after a job change; a national coach's season; a scenario.
TEST_F(DamagedSave, WhatTheLoadTakesPlaysThroughTheSeasonAndSavesAgain) {
    ScopedScriptedPort port;
    int refused = 0, played = 0;
    std::set<std::string> damaged;  // the listed fields the fourth kind damages at some save point
    auto point = [&](const std::string& name) {
        SCOPED_TRACE(name + ", day " + std::to_string(world().dayIndex) + " of season " +
                     std::to_string(world().seasonIndex));
        const Damages all = damagesOf(world());  // the fourth kind names its fields
        for (const Damage& d : all[derivedField]) damaged.insert(d.what.substr(0, d.what.find(": ")));
        const std::string before = bytesOf(world());
        // Undamaged, the point's file loads: what its damages are refused for is their damage.
        ASSERT_NO_THROW(readSavedGameWorld(before, "dobra.svc", world()));
        expectDamagesRefusedOrPlayedThrough(uint32_t(std::hash<std::string>{}(name)), refused, played);
        EXPECT_TRUE(bytesOf(world()) == before);
    };
    startRealGame(false, kEarlyDays);
    point("club, before the draws, between legs");
    playUntil([](const World& w) { return w.dayIndex >= kDaysPlayed; });
    point("club, group stages");
    {
        // The game's own file, undamaged, plays through too.
        SCOPED_TRACE("the game's own file");
        playToTheSeasonsEndSavingEachDay(readSavedGameWorld(bytesOf(world()), "vlastni.svc", world()));
    }
    {
        // The continue loop does not stop on a day a club coach only watches: the run counts the days to
        // the next one on which the national teams play.
        World& w = world();
        int32_t day = w.dayIndex + 1;
        while (day + 1 < int32_t(w.calendar.size()) && w.calendar[size_t(day)].code != "r") ++day;
        HeadlessRunOptions run;
        run.maxDays = day - w.dayIndex;
        runHeadless(w, run);
        ASSERT_EQ(w.calendar[size_t(w.dayIndex)].code.str(), "r") << w.dayIndex;
    }
    point("club, a national-team day");
    playUntil([](const World& w) { return w.dayIndex + 1 >= int32_t(w.calendar.size()); });
    point("club, the last day");
    {
        World& w = world();
        w.simulationMovesUser = true;
        const std::string before = w.leagueTeams[size_t(w.userTeamSlot)].key.str();
        HeadlessRunOptions run;
        run.seasonEnds = 1;
        run.stopRequested = [&w] { return w.seasonIndex == 1 && w.dayIndex >= 20; };
        runHeadless(w, run);
        w.simulationMovesUser = false;
        ASSERT_EQ(w.seasonIndex, 1);
        ASSERT_NE(w.leagueTeams[size_t(w.userTeamSlot)].key.str(), before);
    }
    point("club, after a job change");
    {
        // A club competition's holder other than the winner the last season recorded.
        World& w = world();
        const TCupInfo& def = w.clubCupDefinitions.front();
        const int32_t e = seasonCupEntryIndex(w, def.id.str(), 0);
        ASSERT_GE(e, 0);
        const int32_t winner = w.seasons[0].cups[size_t(e)].winner;
        ASSERT_GT(winner, 0);
        ASSERT_EQ(def.holderKey.str(), w.teamKeys[size_t(winner)].str());
        const int32_t other = w.leagueTeams[1].id == winner ? w.leagueTeams[2].id : w.leagueTeams[1].id;
        expectEachRefused(w,
                          {{"holderOtherThanLastSeasonsWinner",
                            [other](World& w) { return holdBy(w, w.teamKeys[size_t(other)].str()); },
                            {},
                            fmt::sprintf("části 22 (soutěže): %s: držitelem je zapsán tým %s, minulou sezónu "
                                         "soutěž vyhrál tým %s",
                                         def.name.str(), teamNameById(w, other), teamNameById(w, winner))}},
                          bytesOf(w), layout_, file("drzitel.svc"));
    }
    startRealGame(true, 50);
    point("national coach");
    resetWorld();
    useRealGameSources();
    World& scenario = test::startSampleScenario("zachrana");
    scenario.autosaveEachRound = scenario.autosaveSeasonEnd = scenario.autosaveSeasonStart = false;
    playUntil([](const World& w) { return w.dayIndex >= kDaysPlayed; });
    point("scenario");
    if (std::getenv("KVR_LOADABLE_SAVES"))
        std::printf("%d damaged files refused, %d played through\n", refused, played);
    EXPECT_GT(refused, played);
    // Every field of the list without a comparison of its own was damaged.
    for (const DerivedField& field : derivedFields())
        EXPECT_TRUE(field.problem || damaged.count(field.field)) << field.field;
}

}  // namespace
}  // namespace kvr
