#include "mainscreen/saved_game.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <functional>
#include <map>
#include <random>

#include "competitions/registry.h"
#include "core/error.h"
#include "core/random.h"
#include "core/system_errors.h"
#include "mainscreen/save_slots.h"
#include "mainscreen/saved_competitions.h"
#include "season/headless_run.h"
#include "season/new_game.h"
#include "season/season_fixtures.h"
#include "season/season_teams.h"
#include "squad/team_screen_rules.h"
#include "support/grouped_numbers.h"
#include "support/record_fields.h"
#include "support/sample_world.h"
#include "support/temp_folder.h"
#include "support/test_game.h"
#include "world/io/team_stream.h"
#include "world/money.h"
#include "world/national_pools.h"
#include "world/program_folders.h"
#include "world/scripted_ui_port.h"
#include "world/squad_rules.h"

namespace kvr {
namespace {

namespace fs = std::filesystem;

class SavedGame : public ::testing::Test {
  protected:
    // A copy of the sample world without its pictures: the tests write saves and crests into it.
    static void SetUpTestSuite() {
        folder_ = new test::TempFolder("saved_game");
        root_ = test::copySampleWorld(folder_->path());
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }
    void SetUp() override {
        programFolders().programFolder = root_.string() + "/";
        startGame({});
    }
    void TearDown() override {
        setUnixTimeSource({});
        resetWorld();
    }

    void startGame(const test::TestGameOptions& options) {
        setUnixTimeSource([] { return test::kTestClock; });
        test::setUpTestGame(root_, options);
    }

    static std::string bytesOf(World& w, SavedGameLayout* layout = nullptr) {
        TokenWriter out;
        writeSavedGame(w, out, {}, layout);
        return out.bytes();
    }
    static std::unique_ptr<World> loaded(const std::string& bytes) {
        return readSavedGameWorld(bytes, "test.svc", world());
    }
    // Where two files first differ, for a readable failure.
    static std::string firstDifference(const std::string& a, const std::string& b) {
        if (a == b) return "";
        size_t i = 0;
        while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
        return "sizes " + std::to_string(a.size()) + "/" + std::to_string(b.size()) +
               ", first difference at byte " + std::to_string(i);
    }
    static fs::path file(const std::string& name) { return root_ / name; }
    static void writeFile(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    static test::TempFolder* folder_;
    static fs::path root_;
};

test::TempFolder* SavedGame::folder_ = nullptr;
fs::path SavedGame::root_;

// ---- round trip ------------------------------------------------------------------------------------

struct RoundTripCase {
    const char* name;
    test::TestGameOptions options;
};
void PrintTo(const RoundTripCase& c, std::ostream* os) {
    *os << c.name;
}

class SavedGameRoundTrip : public SavedGame, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(SavedGameRoundTrip, SaveLoadSaveGivesTheSameBytesApartFromTheLoadRow) {
    startGame(GetParam().options);
    World& w = world();
    const std::string first = bytesOf(w);
    // The reader writes only the world it fills: with the running world's directory gone, every team
    // and all-star record still finds its id in the new one.
    std::vector<Text<20>> keys;
    std::swap(keys, w.teamKeys);
    const std::unique_ptr<World> back = loaded(first);
    EXPECT_TRUE(w.teamKeys.empty());
    std::swap(keys, w.teamKeys);

    // The load adds one row to the season's load log: the day's caption and share of the season.
    Tsezona& season = back->seasons[1];
    ASSERT_EQ(season.loadLog.size(), w.seasons[1].loadLog.size() + 1);
    EXPECT_EQ(season.loadLog.back().caption.str(), w.calendar[size_t(w.dayIndex)].caption.str());
    EXPECT_EQ(season.loadLog.back().value, (w.dayIndex + 1) * 100 / int32_t(w.calendar.size()));
    TOpposition today;
    teamFixtureOnDay(w, w.dayIndex, w.leagueTeams[size_t(w.userTeamSlot)].id, today);
    EXPECT_EQ(season.loadLog.back().text.str(),
              today.opponent > 0 ? w.teamNames.at(w.teamKeys[size_t(today.opponent)].str()) : std::string());
    if (w.userTeamSlot != 25) {
        EXPECT_GT(today.opponent, 0);
    }
    season.loadLog.pop_back();
    EXPECT_EQ(firstDifference(first, bytesOf(*back)), "");

    // Play time counts on from the mark; the mark moves to the load.
    EXPECT_EQ(season.playSeconds, 3600 + 250);
    EXPECT_EQ(back->playTimeMark, test::kTestClock);
    EXPECT_EQ(back->seasons[0].playSeconds, 99999);

    // What the file does not hold is rebuilt.
    EXPECT_EQ(back->teamKeys, w.teamKeys);
    EXPECT_EQ(back->teamNames, w.teamNames);
    EXPECT_EQ(back->teamLeagueIndex, w.teamLeagueIndex);
    EXPECT_EQ(back->teamStore.size(), w.teamStore.size());
    for (size_t r = 0; r < w.regions.size(); ++r)
        EXPECT_EQ(back->regions[r].countries, w.regions[r].countries);
    for (const Tcountry& c : w.countries) EXPECT_EQ(back->countryCodeMap.get(c.code.str()), c.index);
    ASSERT_EQ(back->currentLeague.clubs.size(), w.leagues[1].clubs.size());
    EXPECT_EQ(back->currentLeague.clubs[4].key, w.leagues[1].clubs[4].key);
    EXPECT_EQ(back->homeCountryTeamFiles.count(w.leagues[1].clubs[2].name.str()), 1u);
    EXPECT_FALSE(back->nameLists.empty());
    EXPECT_EQ(back->pictures.crests22.size(), w.teamKeys.size());
    EXPECT_EQ(back->pictures.flags24.size(), w.countries.size());
    EXPECT_TRUE(back->gameInProgress);
    EXPECT_TRUE(back->skipNextAutosave);
    EXPECT_EQ(back->leagueMatchCost, back->leagueMatchCost);  // computed without raising

    // The competitions, wired again.
    ASSERT_EQ(back->clubCups.size(), w.clubCups.size());
    EXPECT_EQ(back->clubCups[0]->info.mainStage, -1);  // "none" kept
    EXPECT_EQ(uint8_t(back->clubCups[0]->info.mainStage), 255);
    for (size_t i = 0; i < back->clubCups.size(); ++i) {
        std::vector<TCup*> later;
        for (size_t j = i + 1; j < back->clubCups.size(); ++j)
            if (back->clubCups[j]->info.organiser == back->clubCups[i]->info.organiser)
                later.push_back(back->clubCups[j].get());
        EXPECT_EQ(back->clubCups[i]->linkedCups, later) << back->clubCups[i]->info.id.str();
        EXPECT_TRUE(back->clubCups[i]->messagesOn && back->clubCups[i]->paymentsOn);
    }
    EXPECT_TRUE(back->leagueCup->messagesOn && back->leagueCup->paymentsOn);
    EXPECT_TRUE(back->nationalCup->paymentsOn);
    EXPECT_EQ(back->euroQualification->partnerCup, back->euroCup.get());
    EXPECT_EQ(back->jeuroQualification->partnerCup, back->jeuroCup.get());
    ASSERT_EQ(back->worldCupQualifications.size(), 6u);
    // Only the tournament of the season's end year tells the user anything, with its qualifications.
    const int64_t slot = (int64_t(back->baseYear) + back->seasonIndex + 1) % 4;  // euro, jeuro, wc, ca
    for (const auto& q : back->worldCupQualifications) {
        EXPECT_EQ(q->partnerCup, back->worldCup.get());
        EXPECT_EQ(q->messagesOn, slot == 2);
    }
    EXPECT_EQ(back->euroCup->messagesOn, slot == 0);
    EXPECT_EQ(back->euroQualification->messagesOn, slot == 0);
    EXPECT_EQ(back->jeuroCup->messagesOn, slot == 1);
    EXPECT_EQ(back->jeuroQualification->messagesOn, slot == 1);
    EXPECT_EQ(back->worldCup->messagesOn, slot == 2);
    EXPECT_EQ(back->caCup->messagesOn, slot == 3);
    EXPECT_FALSE(back->worldCup->paymentsOn);
    EXPECT_EQ(back->nationalLeague != nullptr, w.nationalLeagueActive);
    // A played match saved without its text was serialized by the writer and cached on both sides.
    EXPECT_FALSE(w.leagueCup->data.stages[0].rounds[0][0].text.empty());
    EXPECT_EQ(back->leagueCup->data.stages[0].rounds[0][0].text,
              w.leagueCup->data.stages[0].rounds[0][0].text);
    EXPECT_EQ(back->leagueCup->data.stages[0].rounds[0][0].sides[1].shots, 200);
    // Values that a careless format would bend.
    EXPECT_EQ(back->leagueTeams[3].players[1].condition, w.leagueTeams[3].players[1].condition);
    EXPECT_EQ(back->leagueTeams[3].money, w.leagueTeams[3].money);
    EXPECT_EQ(back->leagueTeams[3].finance, w.leagueTeams[3].finance);
    EXPECT_EQ(back->nationalTakers, w.nationalTakers);
    EXPECT_EQ(back->savedColour, w.savedColour);
    EXPECT_EQ(back->inbox, w.inbox);
    if (w.userTeamSlot == 25) {
        const Tcountry& c = w.countries[size_t(w.countryCodeMap.get(w.currentLeague.country.str()))];
        EXPECT_EQ(back->leagueTeams[25].id, c.nationalTeamId);
        EXPECT_EQ(back->leagueTeams[25].key.str(), toLower(c.code.str()));
        EXPECT_EQ(back->leagueTeams[25].country, c.code);
        EXPECT_TRUE(back->leagueTeams[25].players[1].name.empty());  // built again when needed
        EXPECT_EQ(back->preseasonCup, nullptr);
    }
    if (w.scenarioMode) {
        EXPECT_TRUE(back->scenarioMode);
        EXPECT_EQ(back->scenario.title, w.scenario.title);
        EXPECT_EQ(back->scenario.goals.size(), 2u);
        EXPECT_FALSE(back->scenario.jobChanges);
    }
}

INSTANTIATE_TEST_SUITE_P(Games, SavedGameRoundTrip,
                         ::testing::Values(RoundTripCase{"club", {}},
                                           RoundTripCase{"nationalCoach", {true, false}},
                                           RoundTripCase{"scenario", {false, true}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- field by field ----------------------------------------------------------------------------------

// What a saved game holds of the world, section by section, and the tables the load builds from it.
// clang-format off
#define KVR_SAVED_WORLD_FIELDS(X)                                                                          \
    /* 1, the stored clubs below */ X(teamKeys) X(clubTeamCount)                                       \
    /* 2 */ X(scenarioMode) X(scenario)                                                                    \
    /* 3 */ X(onceMarkers) X(gameDataLabel) X(gameCreatedAt)                                               \
    /* 4 */ X(nationalLeagueActive) X(nationalAggression) X(nationalStyle) X(nationalTakers)              \
            X(nationalCaptain)                                                                             \
    /* 5, 6 */ X(dayCodeTemplate) X(programPage) X(dayIndex) X(calendar)                                  \
    /* 7, 8 */ X(recentTeams) X(inbox)                                                                     \
    /* 9 */ X(seasonEndFlag) X(savedColour) X(baseYear) X(gameId) X(seasonIndex) X(seasons)               \
    /* 10 */ X(careerStartedAt) X(userPlayerTargetPending) X(searchFilter) X(marketFilter)                \
    /* 11, 12 */ X(scouts) X(talentsTopCount) X(talentsHighCount) X(talentsNormalCount) X(talentsTopNew)  \
            X(talentsHighNew) X(talentsNormalNew) X(seasonResetByte)                                       \
    /* 13, 14 */ X(regions) X(countries)                                                                   \
    /* 15 */ X(transfersLeagueOnly) X(dailyTransfers) X(shortlist)                                         \
    /* 16 - 18 */ X(leagues) X(currentLeague) X(leagueTeams)                                               \
    /* 19, 20 */ X(savedLineups) X(leagueCount) X(userTeamSlot) X(teamOrigins)                            \
    /* 21 */ X(cupFinalStadium) X(cupFinalCapacity) X(marketList)                                          \
    /* 22 */ X(leagueCup) X(nationalCup) X(preseasonCup) X(nationalLeague) X(clubCupDefinitions)          \
            X(clubCups) X(euroCup) X(jeuroCup) X(worldCup) X(caCup) X(euroQualification)                   \
            X(jeuroQualification) X(cupDefinitions) X(worldCupQualifications)                              \
    /* 23 */ X(goldenBalls)                                                                                \
    /* 24 */ X(clubCupVisibility) X(nationalTeamVisibility) X(tournamentVisibility)                        \
            X(nationalCupVisibility) X(leagueVisibility)                                                   \
    /* 25 */ X(matchCommentary) X(spareOption1) X(spareOption2) X(spareOption3) X(spareOption4)            \
            X(spareOption5) X(spareOption6) X(spareOption7) X(spareOption8) X(spareOption9)                \
            X(autosaveSeasonStart) X(autosaveSeasonEnd) X(autosaveEachRound)                               \
    /* rebuilt */ X(teamNames) X(teamLeagueIndex) X(homeCountryTeamFiles) X(leagueMatchCostRate)          \
            X(cupMatchCostRate) X(leagueMatchCost) X(cupMatchCost)

// The fields of a player in a season's squad, the only ones the season record keeps of it.
#define KVR_SNAPSHOT_PLAYER_FIELDS(X)                                                                      \
    X(name) X(position) X(nation) X(fs) X(ts) X(leagueMatches) X(leagueGoals) X(age) X(leagueYellows)     \
    X(leagueReds) X(continentalYellows) X(continentalReds) X(level) X(value) X(spareFlag)                 \
    X(leagueGradeSum) X(gradeSum) X(shirtNumber) X(matches) X(squadMatches) X(goals) X(yellows) X(reds)
// clang-format on

Ttym snapshotForm(const Ttym& team) {
    Ttym kept;
    for (size_t s = 1; s < team.players.size(); ++s) {
#define KVR_KEEP(f) kept.players[s].f = team.players[s].f;
        KVR_SNAPSHOT_PLAYER_FIELDS(KVR_KEEP)
#undef KVR_KEEP
    }
    return kept;
}

// A stored club as the game takes it out of the store (values and shirt numbers worked out then).
Ttym storedClub(World& w, const std::string& key) {
    Ttym team;
    findClubTeam(w, key, team);
    return team;
}

test::FieldDiff diffSavedWorlds(World& a, World& b) {
    test::FieldDiff d;
#define KVR_WORLD_FIELD(f) diffFields(d, #f, a.f, b.f);
    KVR_SAVED_WORLD_FIELDS(KVR_WORLD_FIELD)
#undef KVR_WORLD_FIELD
    for (const auto& [key, stored] : a.teamStore)
        if (b.teamStore.count(key))
            diffFields(d, "teamStore[" + key + "]", storedClub(a, key), storedClub(b, key));
        else
            d.add("teamStore[" + key + "]", "present", "absent");
    for (const auto& [key, stored] : b.teamStore)
        if (!a.teamStore.count(key)) d.add("teamStore[" + key + "]", "absent", "present");
    for (const Tcountry& c : a.countries)
        diffFields(d, "countryCodeMap[" + c.code.str() + "]", a.countryCodeMap.find(c.code.str()),
                   b.countryCodeMap.find(c.code.str()));
    diffFields(d, "countryCodeMap.count", a.countryCodeMap.count(), b.countryCodeMap.count());
    for (size_t z = 0; z < std::min(a.seasons.size(), b.seasons.size()); ++z)
        diffFields(d, "seasons[" + std::to_string(z) + "].snapshot", snapshotForm(a.seasons[z].team),
                   b.seasons[z].team);
    return d;
}

// What the load does not give back as it was saved, and why. Everything else the file holds comes
// back field for field.
std::vector<test::FieldException> notKeptByTheLoad(const World& w) {
    const std::string season = "seasons[" + std::to_string(w.seasonIndex) + "]";
    std::vector<test::FieldException> kept = {
        {season + ".loadLog.size", "the load adds the row of this load to the current season"},
        {season + ".playSeconds", "the current season's play time grows by the time since the last mark"},
        {"seasons[].team", "a season's squad keeps only its snapshot fields (compared as \"snapshot\")"},
        {"leagueTeams[25]", "the coached national team is built from its country's squad when needed"},
        {"leagueTeams[].players[].bookedInMatch",
         "a mark of the last match, cleared when the next is set up"},
        {"leagueTeams[].players[].sentOffInMatch", "as the booking"},
        // A stored club's record keeps what the team record stream carries; the store resets the
        // season's fields, and what a match needs is drawn or worked out when the club plays.
        {"teamStore[].players[].condition",
         "full in the store (a club not stored since the world was read has none)"},
        {"teamStore[].players[].form", "drawn again when the club next plays"},
        {"teamStore[].players[].matchMinutes", "of its last match, cleared when the next starts"},
        {"teamStore[].players[].level", "set again when the player joins a league in play"},
        {"teamStore[].players[].leagueYellowTally", "not in the team record stream"},
        {"*.data.stages[].rounds[][].sides[].lineup[].nation",
         "a played match keeps its line-up's names, positions and grades; its statistics are counted"},
        {"*.data.stages[].teams[].place",
         "not in the file: a stage still to be drawn gets its own group places back from its tables; "
         "a team offered by another competition comes back unplaced"},
        {"*.data.stages[].teams[].group", "as the place"},
        {"*.data.allStarKeepers", "rebuilt from the saved statistics with the least matches due at the load"},
        {"*.data.allStarPlayers", "as the goalkeepers"},
        {"leagueMatchCostRate",
         "worked out from the user's ticket prices at the load; the running game took them at the "
         "season's start"},
        {"cupMatchCostRate", "as the league's"},
        {"goldenBalls[].slot", "only the winner's team, name, reason and nationality are saved"},
        {"goldenBalls[].score", "as the slot"},
        {"goldenBalls[].age", "as the slot"},
        {"goldenBalls[].secondName", "as the slot"},
        {"goldenBalls[].secondTeamId", "as the slot"},
        {"goldenBalls[].thirdName", "as the slot"},
        {"goldenBalls[].thirdTeamId", "as the slot"},
    };
    // Only the first confederation's countries are ranked by coefficient; the others keep none.
    for (const Tcountry& c : w.countries)
        if (c.region != 0)
            kept.push_back({"countries[" + std::to_string(c.index) + "].coefficients",
                            "outside the ranked confederation"});
    return kept;
}

struct FieldsCase {
    const char* name;
    bool nationalCoach;
    bool played;  // a new game of the sample world played for a few months, else the test game
    bool scenario = false;
};
void PrintTo(const FieldsCase& c, std::ostream* os) {
    *os << c.name;
}

class SavedGameFields : public SavedGame, public ::testing::WithParamInterface<FieldsCase> {};

// A game in which every setting a player can set is away from its default, saved and loaded: every
// field the file holds comes back, and a failure names the record and the field.
TEST_P(SavedGameFields, EveryFieldTheFileHoldsComesBack) {
    const FieldsCase& c = GetParam();
    ScopedScriptedPort port;
    std::optional<test::FixedClock> clock;
    if (c.played) {
        clock.emplace();
        resetWorld();
        test::loadWorld(root_);
        const Tliga& league = world().leagues.at(1);
        const std::string key =
            c.nationalCoach ? toLower(league.country.str()) : league.clubs.at(2).key.str();
        setUpWorld(world(), key, test::newGameOptions(root_));
        HeadlessRunOptions months;
        months.maxDays = 120;
        ASSERT_GT(runHeadless(world(), months).days, 100);
    } else {
        startGame({c.nationalCoach, c.scenario});
        // What the new game builds beside what the file holds.
        setMatchIncomeRates(world());
        refillHomeCountryTeamFiles(world());
    }
    World& w = world();
    ASSERT_EQ(w.userTeamSlot == 25, c.nationalCoach);
    test::setEverySetting(w);
    std::unique_ptr<World> back = loaded(bytesOf(w));

    const test::FieldDiff diff = diffSavedWorlds(w, *back);
    EXPECT_EQ(test::unexpectedDifferences(diff, notKeptByTheLoad(w)), std::vector<std::string>{});
    // The current season's two exceptions, to the row and the second.
    const Tsezona& season = w.seasons[size_t(w.seasonIndex)];
    EXPECT_EQ(back->seasons[size_t(w.seasonIndex)].loadLog.size(), season.loadLog.size() + 1);
    EXPECT_EQ(back->seasons[size_t(w.seasonIndex)].playSeconds,
              season.playSeconds + unixTimeNow() - w.playTimeMark);

    if (c.nationalCoach) {
        // The national team's takers as its team screen shows them (shirt numbers, 0 for "--"): the
        // empty corner slot and the free-kick and penalty takers beside it come back.
        std::array<int, 4> shown{};
        port.onTeamScreen = [&](Ttym& team, const TeamScreenRequest&) {
            shown = resolveRoles(team, takerNamesOf(team), false).number;
            return false;
        };
        const std::string national = toLower(w.currentLeague.country.str());
        openTeamScreen(w, national);
        const std::array<int, 4> saved = shown;
        EXPECT_EQ(saved[size_t(TeamRole::corner)], 0);
        EXPECT_GT(saved[size_t(TeamRole::freeKick)], 0);
        EXPECT_GT(saved[size_t(TeamRole::penalty)], 0);
        std::unique_ptr<World> running = replaceWorld(std::move(back));
        shown = {};
        openTeamScreen(world(), national);
        back = replaceWorld(std::move(running));
        EXPECT_EQ(shown, saved);
    }
}

INSTANTIATE_TEST_SUITE_P(Games, SavedGameFields,
                         ::testing::Values(FieldsCase{"club", false, false},
                                           FieldsCase{"nationalCoach", true, false},
                                           FieldsCase{"playedClub", false, true},
                                           FieldsCase{"playedNationalTeam", true, true},
                                           FieldsCase{"scenario", false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Saved on day d, then K days on in the original and in the game loaded from the save, from one
// seed: both end in the same state (the loaded game's load-log row aside).
TEST_F(SavedGame, TheLoadedGameGoesOnExactlyAsTheOriginal) {
    ScopedScriptedPort port;
    const fs::path path = file("den.svc");
    ASSERT_TRUE(saveGame(world(), path));
    rng().setSeed(2121);
    test::advanceTestDays(world(), 10);
    const std::string original = bytesOf(world());

    ASSERT_TRUE(loadSavedGame(path.string()));
    world().seasons[size_t(world().seasonIndex)].loadLog.pop_back();
    rng().setSeed(2121);
    test::advanceTestDays(world(), 10);
    EXPECT_EQ(firstDifference(original, bytesOf(world())), "");
}

// A real new game: the file reads back to the same bytes, and the loaded game replays the original
// draw for draw. The stored clubs of the other leagues keep their players' value, level, form and
// condition in the file too: once a club had played, its form was drawn again after a load, and its
// trading priced its players anew.
TEST_F(SavedGame, ARealNewGameLoadedPlaysOnExactlyAsTheOriginal) {
    ScopedScriptedPort port;
    test::FixedClock clock;
    test::loadWorld(root_);
    setUpWorld(world(), world().leagues.at(1).clubs.at(1).key.str(), test::newGameOptions(root_));
    HeadlessRunOptions days;
    days.maxDays = 30;
    ASSERT_EQ(runHeadless(world(), days).days, 30);
    const fs::path path = file("novy.svc");
    ASSERT_TRUE(saveGame(world(), path));
    const std::string saved = bytesOf(world());
    rng().setSeed(77);
    ASSERT_EQ(runHeadless(world(), days).days, 30);
    const std::string original = bytesOf(world());

    ASSERT_TRUE(loadSavedGame(path.string()));
    world().seasons[size_t(world().seasonIndex)].loadLog.pop_back();
    EXPECT_EQ(firstDifference(saved, bytesOf(world())), "");
    rng().setSeed(77);
    ASSERT_EQ(runHeadless(world(), days).days, 30);
    EXPECT_EQ(firstDifference(original, bytesOf(world())), "");
    EXPECT_TRUE(port.boxes.empty());
}

TEST_F(SavedGame, LoadTakesTheRunningWorldsPlaceAndShowsTheMainScreen) {
    ScopedScriptedPort port;
    const fs::path path = file("hra.svc");
    ASSERT_TRUE(saveGame(world(), path));
    EXPECT_FALSE(fs::exists(path.string() + ".tmp"));
    const World* before = &world();
    world().gameId = "jina hra";
    world().developerMode = true;

    ASSERT_TRUE(loadSavedGame(path.string()));
    EXPECT_NE(&world(), before);
    EXPECT_EQ(world().gameId, "HRA-1234");
    EXPECT_TRUE(world().developerMode);  // not a game setting: kept from the running program
    EXPECT_EQ(port.mainScreenShown, 1);
    EXPECT_EQ(port.waitScreensBegun, 2);  // the save's and the load's
    EXPECT_EQ(port.waitScreensEnded, 2);
    EXPECT_EQ(port.waitProgress.back(), 100);
    EXPECT_TRUE(port.boxes.empty());
}

// Cuts what version 10003 added: the stored clubs' kept player fields at the end of section 1.
std::string withoutKeptPlayerFields(std::string bytes, const SavedGameLayout& layout) {
    TokenReader walk(bytes);
    (void)walk.readChars(layout[1]);
    World directory;
    directory.teamKeys.resize(size_t(readTokenInt(walk)));
    readTokenInt(walk);
    const int32_t teams = readTokenInt(walk);
    Ttym team;
    for (int32_t i = 0; i < teams; ++i) readTeamRecord(walk, false, team, directory);
    bytes.erase(walk.position(), layout[2] - walk.position());
    return bytes;
}

// A file of version 10002 has no kept player fields: its stored clubs come from their records alone,
// their players reset as the store resets them.
TEST_F(SavedGame, AFileOfVersion10002LoadsItsStoredClubsFromTheirRecords) {
    World& w = world();
    ASSERT_FALSE(w.teamStore.empty());
    Ttym& stored = w.teamStore.begin()->second->editTeam();
    stored.players[1].form = 17;
    stored.players[1].condition = 42.5;
    SavedGameLayout layout{};
    std::string bytes = withoutKeptPlayerFields(bytesOf(w, &layout), layout);
    const std::string current = encodeToken(std::to_string(kSavedGameVersion));
    bytes.replace(bytes.find(current), current.size(), encodeToken("10002"));
    const std::unique_ptr<World> back = loaded(bytes);
    const Thrac& p = back->teamStore.at(stored.key.str())->team().players[1];
    EXPECT_EQ(p.name, stored.players[1].name);
    EXPECT_EQ(p.form, 0);
    EXPECT_EQ(p.condition, 100.0);
    // The current version keeps them.
    const std::unique_ptr<World> kept10003 = loaded(bytesOf(w));
    const Thrac& kept = kept10003->teamStore.at(stored.key.str())->team().players[1];
    EXPECT_EQ(kept.form, 17);
    EXPECT_EQ(kept.condition, 42.5);
}

// Before version 10003 the developer's team switch left the running season recorded for the team it
// began with: such a file is refused as one of an older version, naming both teams, not as damage.
TEST_F(SavedGame, AFileOfVersion10002SavedAfterTheTeamSwitchIsRefusedAsOlder) {
    World& w = world();
    const int32_t user = w.userTeamSlot, other = user == 1 ? 2 : 1;
    w.seasons[size_t(w.seasonIndex)].teamId = w.leagueTeams[size_t(other)].id;
    SavedGameLayout layout{};
    std::string bytes = withoutKeptPlayerFields(bytesOf(w, &layout), layout);
    const std::string current = encodeToken(std::to_string(kSavedGameVersion));
    bytes.replace(bytes.find(current), current.size(), encodeToken("10002"));
    try {
        loaded(bytes);
        ADD_FAILURE() << "loaded";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Uloženou hru \"test.svc\" nelze nahrát, protože byla uložena ve starší verzi KVR po "
                  "vývojářské změně týmu, která nechala sezónu zapsanou týmu " +
                      w.leagueTeams[size_t(other)].name.str() + ", s nímž začala, ač trénujete tým " +
                      w.leagueTeams[size_t(user)].name.str() + "; hra pokračuje beze změny.");
    }
}

TEST_F(SavedGame, AFileOfVersion10001KeepsTheRunningMarketFilter) {
    World& w = world();
    SavedGameLayout layout{};
    std::string bytes = bytesOf(w, &layout);
    // Version 10001 had no market filter: cut it out of section 10 and mark the file.
    TokenReader walk(bytes);
    (void)walk.readChars(layout[10]);
    readTokenString(walk);
    readTokenBool(walk);
    for (int i = 0; i < 9; ++i) readTokenString(walk);
    for (int i = 0; i < 11; ++i) readTokenByte(walk);
    const size_t filterStart = walk.position();
    const size_t filterEnd = layout[11];
    bytes.erase(filterStart, filterEnd - filterStart);
    bytes = withoutKeptPlayerFields(bytes, layout);  // in section 1, before the filter: its places stay
    const std::string current = encodeToken(std::to_string(kSavedGameVersion));
    bytes.replace(bytes.find(current), current.size(), encodeToken("10001"));

    w.marketFilter.priceUpTo = "kept";
    const std::unique_ptr<World> back = loaded(bytes);
    EXPECT_EQ(back->marketFilter.priceUpTo, "kept");
    EXPECT_EQ(back->searchFilter.fsFrom, "30");
}

// The national team's corner, free-kick and penalty slots travel as three SMALLs, each read as
// written: an empty slot is that role without a taker and takes none of the others with it.
TEST_F(SavedGame, TheNationalTakersComeBackFromTheirThreeSlots) {
    SavedGameLayout layout{};
    const std::string good = bytesOf(world(), &layout);
    // Section 4: SMALL friendly league, SMALL attacking percentage, STRING style, then the slots.
    TokenReader walk(good);
    (void)walk.readChars(layout[4]);
    readTokenByte(walk);
    readTokenByte(walk);
    readTokenString(walk);
    const size_t at = walk.position();
    ASSERT_EQ(good.substr(at, 3), (std::string{char(7 + 100), char(11 + 100), char(3 + 100)}));

    const struct {
        const char* name;
        std::array<int, 3> slots;     // as the file holds them
        std::array<int, 3> expected;  // corner, free kick, penalty after the load
    } cases[] = {
        {"allThree", {4, 8, 10}, {4, 8, 10}},
        {"noPenaltyTaker", {4, 8, 0}, {4, 8, 0}},
        {"none", {0, 0, 0}, {0, 0, 0}},
        {"noCornerTaker", {0, 4, 8}, {0, 4, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = good;
        for (size_t i = 0; i < 3; ++i) bytes[at + i] = char(c.slots[i] + 100);
        const std::unique_ptr<World> back = loaded(bytes);
        // What the national team's line-up screen shows: the takers put into the team's record.
        Ttym team;
        applyNationalSettings(*back, team);
        EXPECT_EQ((std::array<int, 3>{team.cornerTaker, team.freeKickTaker, team.penaltyTaker}), c.expected);
    }
}

// A stage waiting for its draw pairs its teams by the group places they finished in: the places and
// groups of those its own group stage sent it are not saved, but come back from the group tables.
TEST_F(SavedGame, BeforeADrawItsOwnGroupPlacesComeBack) {
    ScopedScriptedPort port;
    test::FixedClock clock;
    test::loadWorld(root_);
    setUpWorld(world(), world().leagues.at(1).clubs.at(1).key.str(), test::newGameOptions(root_));
    World& w = world();
    auto waiting = [&]() -> std::pair<size_t, size_t> {
        for (size_t c = 0; c < w.clubCups.size(); ++c)
            for (size_t s = 0; s < w.clubCups[c]->data.stages.size(); ++s) {
                const TStageData& stage = w.clubCups[c]->data.stages[s];
                if (!stage.drawn && std::any_of(stage.teams.begin(), stage.teams.end(),
                                                [](const TTeamAndPath& t) { return t.group > 0; }))
                    return {c, s};
            }
        return {w.clubCups.size(), 0};
    };
    // The season plays on until a continental group stage has sent its first teams on.
    HeadlessRunOptions oneDay;
    oneDay.maxDays = 1;
    for (int d = 0; d < 100 && waiting().first == w.clubCups.size(); ++d) runHeadless(w, oneDay);
    const auto [c, s] = waiting();
    ASSERT_LT(c, w.clubCups.size());
    const TTeamAndPathArray& teams = w.clubCups[c]->data.stages[s].teams;
    const std::unique_ptr<World> back = loaded(bytesOf(w));
    const TTeamAndPathArray& teamsBack = back->clubCups[c]->data.stages[s].teams;
    ASSERT_EQ(teamsBack.size(), teams.size());
    for (size_t i = 0; i < teams.size(); ++i) {
        EXPECT_EQ(teamsBack[i].place, teams[i].place);
        EXPECT_EQ(teamsBack[i].group, teams[i].group);
    }
}

// ---- damaged files ---------------------------------------------------------------------------------

struct Damage {
    std::string name;
    std::function<void(std::string&)> apply;
    std::string message;  // a part of the refusal
};

TEST_F(SavedGame, DamagedFilesAreRefusedAndTheGameStays) {
    World& w = world();
    SavedGameLayout layout{};
    const std::string good = bytesOf(w, &layout);
    const std::string before = bytesOf(w);

    auto replaceToken = [](std::string& b, size_t at, const std::string& token) {
        b.replace(at, size_t(uint8_t(b[at])) + 1, token);
    };
    // Section 1 begins with the directory length, then the club count, then the team count.
    auto teamCountAt = [&](const std::string& b) {
        size_t at = layout[1];
        for (int i = 0; i < 2; ++i) at += size_t(uint8_t(b[at])) + 1;
        return at;
    };
    const size_t calendarCountAt = layout[6] + 1 + size_t(uint8_t(good[layout[6] + 1])) + 1;
    const size_t inboxCountAt = layout[8];

    std::vector<Damage> cases = {
        {"notASave", [](std::string& b) { b = encodeToken("MZ") + b.substr(2); }, "není uložená hra"},
        {"version10000",
         [](std::string& b) { b.replace(b.find(encodeToken("10003")), 6, encodeToken("10000")); },
         kOldSaveMessage},
        {"version10004",
         [](std::string& b) { b.replace(b.find(encodeToken("10003")), 6, encodeToken("10004")); },
         "novější verzi"},
        {"trailingByte", [](std::string& b) { b += 'x'; }, "části 25 (volby)"},
        {"emptyFile", [](std::string& b) { b.clear(); }, "je prázdná"},
    };
    const std::map<std::string, std::string> partOf = {
        {"teams", "části 1 (týmy)"}, {"calendar", "části 6 (kalendář)"}, {"inbox", "části 8 (zprávy)"}};
    for (const auto& [what, at] :
         {std::pair{"teams", size_t(0)}, {"calendar", calendarCountAt}, {"inbox", inboxCountAt}}) {
        for (const auto& [label, value] : {std::pair{"minusOne", std::string("-1")},
                                           {"max", std::to_string(INT32_MAX)},
                                           {"pastData", std::string()}}) {
            cases.push_back({std::string(what) + "Count_" + label,
                             [&, at = at, value = value, what = std::string(what)](std::string& b) {
                                 const size_t p = what == "teams" ? teamCountAt(b) : at;
                                 const std::string v = value.empty() ? std::to_string(b.size() - p) : value;
                                 replaceToken(b, p, encodeToken(v));
                             },
                             // A team count beyond the directory is damage; the calendar's and the
                             // inbox's counts have no bound of their own, so one past the data says
                             // that the file ends before their items.
                             std::string(what) == "teams" || value == "-1"
                                 ? "je poškozená v " + partOf.at(what)
                                 : "bajtů a končí v " + partOf.at(what)});
        }
    }
    for (int s = 1; s <= kSavedGameSections; ++s)
        cases.push_back({"cutAtSection" + std::to_string(s),
                         [&, s](std::string& b) { b.resize(layout[size_t(s)]); }, "je zkrácená: má jen"});
    std::mt19937 random(21);
    for (int i = 0; i < 200; ++i) {
        const size_t cut = std::uniform_int_distribution<size_t>(0, good.size() - 1)(random);
        cases.push_back({"cutAt" + std::to_string(cut), [cut](std::string& b) { b.resize(cut); }, "bajt"});
    }

    ScopedScriptedPort port;
    const fs::path path = file("poskozena.svc");
    for (const Damage& d : cases) {
        SCOPED_TRACE(d.name);
        std::string bytes = good;
        d.apply(bytes);
        writeFile(path, bytes);
        port.boxes.clear();
        EXPECT_FALSE(loadSavedGame(path.string()));
        ASSERT_EQ(port.boxes.size(), 1u);
        EXPECT_NE(port.boxes[0].text.find(d.message), std::string::npos) << port.boxes[0].text;
        test::expectNumbersGrouped(port.boxes[0].text);
        EXPECT_NE(port.boxes[0].text.find(shortPathForMessage(path.string(), 40)), std::string::npos);
    }
    EXPECT_EQ(port.mainScreenShown, 0);
    EXPECT_EQ(firstDifference(before, bytesOf(world())), "");
}

struct BadReference {
    const char* name;
    std::function<std::function<void()>(World&)> apply;  // returns the undo
    std::string message;
};

TEST_F(SavedGame, ReferencesOutsideTheirTablesAreRefused) {
    const std::string before = bytesOf(world());
    const std::vector<BadReference> cases = {
        {"slot26",
         [](World& w) {
             w.userTeamSlot = 26;
             return [&w] { w.userTeamSlot = 3; };
         },
         "části 20 (sloty)"},
        {"dayPastTheCalendar",
         [](World& w) {
             const int32_t today = w.dayIndex;
             w.dayIndex = int32_t(w.calendar.size());
             return [&w, today] { w.dayIndex = today; };
         },
         "části 6 (kalendář)"},
        {"clubIdPastTheDirectory",
         [](World& w) {
             const int32_t id = w.leagueTeams[1].id;
             w.leagueTeams[1].id = int32_t(w.teamKeys.size()) + 3;
             return [&w, id] { w.leagueTeams[1].id = id; };
         },
         "mimo adresář"},
        {"cupIndexPastTheClubCups",
         [](World& w) {
             const int8_t was = w.calendar[5].cupIndex;
             w.calendar[5].cupIndex = int8_t(w.clubCups.size() + 1);
             return [&w, was] { w.calendar[5].cupIndex = was; };
         },
         "části 6 (kalendář)"},
        {"loanToASlotOutsideTheLeague",
         [](World& w) {
             w.leagueTeams[3].players[14].value = -30;
             return [&w] { w.leagueTeams[3].players[14].value = -5; };
         },
         "hostování"},
        {"unsafeScenarioFolder",
         [](World& w) {
             w.scenarioMode = true;
             w.scenario.folder = "../mimo";
             return [&w] { w.scenarioMode = false, w.scenario = TScenario{}; };
         },
         "nelze použít jako název souboru"},
        {"skillPastTheScaleInASlot",
         [](World& w) {
             const int8_t fs = w.leagueTeams[4].players[2].fs;
             w.leagueTeams[4].players[2].fs = 127;
             return [&w, fs] { w.leagueTeams[4].players[2].fs = fs; };
         },
         "části 18"},
        {"negativeSkillOfAStoredClub",
         [](World& w) {
             Ttym& stored = w.teamStore.at(w.leagues[2].clubs[1].key.str())->editTeam();
             const int8_t ts = stored.players[3].ts;
             stored.players[3].ts = -4;
             return [&stored, ts] { stored.players[3].ts = ts; };
         },
         "mimo 0..50"},
        {"unsafeTeamKey",
         [](World& w) {
             const Text<20> key = w.leagueTeams[2].key;
             w.leagueTeams[2].key = "a/b";
             return [&w, key] { w.leagueTeams[2].key = key; };
         },
         "nelze použít jako název souboru"},
    };
    ScopedScriptedPort port;
    const fs::path path = file("spatne_odkazy.svc");
    for (const BadReference& c : cases) {
        SCOPED_TRACE(c.name);
        const std::function<void()> undo = c.apply(world());
        writeFile(path, bytesOf(world()));
        undo();
        port.boxes.clear();
        EXPECT_FALSE(loadSavedGame(path.string()));
        ASSERT_EQ(port.boxes.size(), 1u);
        EXPECT_NE(port.boxes[0].text.find(c.message), std::string::npos) << port.boxes[0].text;
    }
    EXPECT_EQ(firstDifference(before, bytesOf(world())), "");
}

TEST_F(SavedGame, FlippedBytesAreRefusedOrLoadAConsistentWorld) {
    const std::string good = bytesOf(world());
    std::mt19937 random(2121);
    int refused = 0;
    for (int i = 0; i < 200; ++i) {
        std::string bytes = good;
        const size_t at = std::uniform_int_distribution<size_t>(0, bytes.size() - 1)(random);
        bytes[at] = char(std::uniform_int_distribution<int>(0, 255)(random));
        SCOPED_TRACE("byte " + std::to_string(at));
        try {
            const std::unique_ptr<World> back = loaded(bytes);
            const auto problem = findSavedGameProblem(*back);
            EXPECT_FALSE(problem.has_value()) << (problem ? problem->text : "");
        } catch (const Error&) {
            ++refused;
        }
    }
    EXPECT_GT(refused, 0);
}

// ---- saving ----------------------------------------------------------------------------------------

TEST_F(SavedGame, AFailedSaveKeepsTheOldFileAndLeavesNoTemporaryFile) {
    ScopedScriptedPort port;
    const fs::path path = file("stara.svc");
    ASSERT_TRUE(saveGame(world(), path));
    const std::string old = readBytesFromFile(path);

    world().inbox.insert(world().inbox.begin() + 1, "znak mimo kodovou stranku: \xe6\xbc\xa2");
    EXPECT_FALSE(saveGame(world(), path));
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_EQ(port.boxes[0].text.rfind(kSaveErrorPrefix, 0), 0u) << port.boxes[0].text;
    EXPECT_EQ(readBytesFromFile(path), old);
    EXPECT_FALSE(fs::exists(path.string() + ".tmp"));
    EXPECT_FALSE(world().savingInProgress);

    // A list longer than its one-character count could say is refused the same way.
    world().inbox.erase(world().inbox.begin() + 1);
    world().recentTeams.assign(128, Text<20>("klub"));
    EXPECT_FALSE(saveGame(world(), path));
    EXPECT_NE(port.boxes.back().text.find("nejvýše 127"), std::string::npos);
    EXPECT_EQ(readBytesFromFile(path), old);

    // A save asked for while one runs does nothing.
    world().recentTeams.clear();
    world().savingInProgress = true;
    EXPECT_FALSE(saveGame(world(), file("druha.svc")));
    EXPECT_FALSE(fs::exists(file("druha.svc")));
    world().savingInProgress = false;
}

// A disk that refuses the save (no right to write, read-only, full) gives one box naming the file
// and the reason in Czech; the earlier save stays and the game goes on.
TEST_F(SavedGame, ARefusedDiskShowsTheFileAndTheReasonInCzech) {
    ScopedScriptedPort port;
    const fs::path path = file("odmitnuta.svc");
    ASSERT_TRUE(saveGame(world(), path));
    const std::string old = readBytesFromFile(path);
    const struct {
        const char* step;
        int code;
        const char* reason;
    } cases[] = {
        {"open", EACCES, "chybí oprávnění ke čtení nebo zápisu"},
        {"open", EROFS, "disk je jen pro čtení"},
        {"write", ENOSPC, "na disku už není volné místo"},
        {"close", EDQUOT, "byl vyčerpán přidělený prostor na disku"},
        {"rename", EIO, "disk hlásí chybu čtení nebo zápisu"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.step) + " " + c.reason);
        setFileWriteFaultForTests([&](const char* step) { return std::string(step) == c.step ? c.code : 0; });
        port.boxes.clear();
        EXPECT_FALSE(saveGame(world(), path));
        setFileWriteFaultForTests({});
        ASSERT_EQ(port.boxes.size(), 1u);
        EXPECT_EQ(port.boxes[0].title, kSaveErrorTitle);
        EXPECT_EQ(port.boxes[0].text,
                  std::string(kSaveErrorPrefix) + "Error, Soubor \"" +
                      shortPathForMessage(path.string(), 40) + "\" nelze uložit: " + c.reason +
                      ". Dříve uložená hra v tomto souboru zůstala beze změny. Hra pokračuje.");
        EXPECT_EQ(readBytesFromFile(path), old);
        EXPECT_FALSE(fs::exists(path.string() + ".tmp"));
        EXPECT_FALSE(world().savingInProgress);
    }
    // The game goes on: the next save works.
    EXPECT_TRUE(saveGame(world(), path));

    // A real folder without the right to write (the owner of every right, root, is not refused).
    if (geteuid() != 0) {
        const fs::path locked = file("zamcena");
        fs::create_directory(locked);
        fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
        port.boxes.clear();
        EXPECT_FALSE(saveGame(world(), locked / "hra.svc"));
        fs::permissions(locked, fs::perms::owner_all);
        ASSERT_EQ(port.boxes.size(), 1u);
        EXPECT_NE(
            port.boxes[0].text.find("nelze uložit: chybí oprávnění ke čtení nebo zápisu. Hra pokračuje."),
            std::string::npos)
            << port.boxes[0].text;
    }
}

TEST_F(SavedGame, TheLoadLogKeepsItsNewest127Rows) {
    std::vector<TLoadLogRow>& log = world().seasons[1].loadLog;
    log.assign(kLoadLogRows, TLoadLogRow{});
    log.front().text = "nejstarsi";
    log[1].text = "druhy";
    const std::unique_ptr<World> back = loaded(bytesOf(world()));
    const std::vector<TLoadLogRow>& after = back->seasons[1].loadLog;
    ASSERT_EQ(after.size(), kLoadLogRows);
    EXPECT_EQ(after.front().text, "druhy");
    EXPECT_EQ(after.back().caption.str(), world().calendar[size_t(world().dayIndex)].caption.str());
    bytesOf(*back);  // and it can be written again
}

TEST_F(SavedGame, TheRoundAutosaveSkipsTheFirstRefreshAfterALoad) {
    ScopedScriptedPort port;
    const fs::path round = savegamePath(world(), kRoundAutosaveFile);
    fs::remove(round);
    ASSERT_TRUE(saveGame(world(), file("kolo.svc")));
    ASSERT_TRUE(loadSavedGame(file("kolo.svc").string()));
    EXPECT_FALSE(autosaveAfterRefresh(world()));
    EXPECT_FALSE(fs::exists(round));
    EXPECT_TRUE(autosaveAfterRefresh(world()));
    EXPECT_TRUE(fs::exists(round));

    fs::remove(round);
    world().autosaveEachRound = false;
    EXPECT_FALSE(autosaveAfterRefresh(world()));
    world().autosaveEachRound = true;
    world().dayIndex = 0;
    EXPECT_FALSE(autosaveAfterRefresh(world()));
    EXPECT_FALSE(fs::exists(round));
}

TEST_F(SavedGame, SeasonAutosavesFollowTheirSwitchesAndTheBatchSimulationKeepsOnePerSeason) {
    ScopedScriptedPort port;
    World& w = world();
    EXPECT_TRUE(autosaveAtSeasonEnd(w));
    EXPECT_TRUE(fs::exists(savegamePath(w, kSeasonEndAutosaveFile)));
    w.simulationMode = true;
    EXPECT_TRUE(autosaveAtSeasonEnd(w));
    EXPECT_TRUE(fs::exists(savegamePath(w, "autosave_konec_sezony1.svc")));
    w.autosaveSeasonStart = false;
    EXPECT_FALSE(autosaveAtSeasonStart(w));
    EXPECT_FALSE(fs::exists(savegamePath(w, kSeasonStartAutosaveFile)));
    w.autosaveSeasonStart = true;
    EXPECT_TRUE(autosaveAtSeasonStart(w));
    EXPECT_TRUE(fs::exists(savegamePath(w, kSeasonStartAutosaveFile)));
}

// ---- pictures --------------------------------------------------------------------------------------

TEST_F(SavedGame, CrestsComeFromTheScenarioFirstThenTheGraphicsFolderElseTheEmptyIcon) {
    startGame({false, true});
    World& w = world();
    w.pictures.emptyIcon = std::make_shared<const std::string>("EMPTY");
    const TLeagueClub& a = w.leagues[2].clubs[1];
    const TLeagueClub& b = w.leagues[2].clubs[2];
    const std::string rel = "znaky22/" + a.country.str() + "/";
    fs::create_directories(fs::path(w.graphicsFolder) / rel);
    fs::create_directories(fs::path(w.scenarioFolder) / "jaro" / rel);
    writeFile(fs::path(w.graphicsFolder) / rel / (a.key.str() + ".png"), "GRAPHICS");
    writeFile(fs::path(w.graphicsFolder) / rel / (b.key.str() + ".png"), "GRAPHICS-B");
    writeFile(fs::path(w.scenarioFolder) / "jaro" / rel / (a.key.str() + ".png"), "SCENARIO");

    const std::unique_ptr<World> back = loaded(bytesOf(w));
    // Each entry is read when shown, from where the load found it.
    auto shown = [&](const PictureRef& entry) { return readPictureSource(*back, *entry); };
    EXPECT_EQ(shown(back->pictures.crests22[size_t(a.teamId)]), "SCENARIO");
    EXPECT_EQ(shown(back->pictures.crests22[size_t(b.teamId)]), "GRAPHICS-B");
    EXPECT_EQ(shown(back->pictures.kits18[size_t(a.teamId)]), "EMPTY");
    EXPECT_GT(back->pictures.generation, w.pictures.generation);
    fs::remove_all(fs::path(w.graphicsFolder));
    fs::remove_all(fs::path(w.scenarioFolder));
}

// ---- competitions ----------------------------------------------------------------------------------

TEST_F(SavedGame, LoadedCompetitionsAreLinkedEarlierToLaterAndGetTheirRoutines) {
    World& w = world();
    auto cup = [](const char* id, const char* organiser) {
        auto c = std::make_unique<TCup>();
        c->info.id = id;
        c->info.organiser = organiser;
        return c;
    };
    w.clubCups.clear();
    for (const auto& [id, organiser] :
         {std::pair{"chl", "uefa"}, {"cli", "conmebol"}, {"eul", "uefa"}, {"ecl", "uefa"}})
        w.clubCups.push_back(cup(id, organiser));
    w.leagueCup = cup("l", "");
    w.nationalLeague = cup("r", "");
    w.euroCup = cup("euro", "uefa");
    w.euroQualification = cup("qeuro", "uefa");
    w.worldCup = cup("wc", "fifa");
    w.caCup = cup("ca", "conmebol");
    w.worldCupQualifications.clear();
    for (int i = 0; i < 6; ++i) w.worldCupQualifications.push_back(cup("qeu", "uefa"));
    w.baseYear = 2024;
    w.seasonIndex = 1;  // (2024 + 1 + 1) mod 4 = 2: a world-cup year
    wireLoadedCompetitions(w);

    EXPECT_EQ(w.clubCups[0]->linkedCups, (std::vector<TCup*>{w.clubCups[2].get(), w.clubCups[3].get()}));
    EXPECT_TRUE(w.clubCups[1]->linkedCups.empty());
    EXPECT_EQ(w.clubCups[2]->linkedCups, std::vector<TCup*>{w.clubCups[3].get()});
    EXPECT_TRUE(w.clubCups[3]->linkedCups.empty());
    EXPECT_TRUE(w.clubCups[1]->messagesOn);
    EXPECT_TRUE(w.leagueCup->messagesOn);
    EXPECT_TRUE(w.nationalLeague->messagesOn);
    EXPECT_FALSE(w.nationalLeague->paymentsOn);
    EXPECT_EQ(w.euroQualification->partnerCup, w.euroCup.get());
    for (auto& q : w.worldCupQualifications) {
        EXPECT_EQ(q->partnerCup, w.worldCup.get());
        EXPECT_TRUE(q->messagesOn);
    }
    EXPECT_TRUE(w.worldCup->messagesOn);
    EXPECT_FALSE(w.euroCup->messagesOn);
    EXPECT_FALSE(w.caCup->messagesOn);
    EXPECT_FALSE(w.euroQualification->paymentsOn);
}

}  // namespace
}  // namespace kvr
