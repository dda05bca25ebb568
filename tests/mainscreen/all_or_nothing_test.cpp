// A press that fails changes nothing: a day or a season's end that raises halfway leaves the game
// field for field, the game's generator and every file of the user folder byte for byte as they
// were before the press, and says so in one sentence; the next press fails the same way, and a
// press that completes puts its autosaves in their places.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "core/random.h"
#include "mainscreen/all_or_nothing.h"
#include "mainscreen/continue_press.h"
#include "mainscreen/developer_panel.h"
#include "mainscreen/refresh_state.h"
#include "mainscreen/save_slots.h"
#include "mainscreen/saved_game.h"
#include "season/headless_run.h"
#include "season/season_fixtures.h"
#include "support/error_text.h"
#include "support/record_fields.h"
#include "support/temp_folder.h"
#include "world/frame_state.h"
#include "world/io/staged_files.h"
#include "world/lookups.h"
#include "world/program_folders.h"
#include "world/scripted_ui_port.h"

namespace fs = std::filesystem;

namespace kvr::test {
namespace {

// clang-format off
// Every field of the world a press may change (the name lists, the picture arrays and the
// negotiation's scratch state aside).
#define KVR_PRESS_WORLD_FIELDS(X)                                                                          \
    X(leagueTeams) X(userTeamSlot) X(currentLeague) X(leagues) X(leagueCount) X(teamKeys) X(clubTeamCount)  \
    X(teamNames) X(teamLeagueIndex) X(teamStore) X(teamStoreRemovals) X(teamStoreLoaded)                  \
    X(homeCountryTeamFiles) X(teamOrigins) X(finalTables) X(workTeam) X(businessTeam) X(countries)        \
    X(regions) X(baseYear) X(seasonIndex) X(dayCodeTemplate) X(calendar) X(dayIndex)                      \
    X(nationalLeagueActive) X(leagueCup) X(nationalCup) X(preseasonCup) X(nationalLeague) X(euroCup)     \
    X(worldCup) X(caCup) X(jeuroCup) X(euroQualification) X(jeuroQualification) X(worldCupQualifications) \
    X(clubCups) X(clubCupDefinitions) X(cupDefinitions) X(cupFinalStadium) X(cupFinalCapacity)            \
    X(leagueVisibility) X(nationalCupVisibility) X(tournamentVisibility) X(nationalTeamVisibility)        \
    X(clubCupVisibility) X(seasons) X(goldenBalls) X(leagueMatchCostRate) X(cupMatchCostRate)             \
    X(leagueMatchCost) X(cupMatchCost) X(inbox) X(chosenCountry) X(recentTeams) X(gameId) X(onceMarkers)  \
    X(careerStartedAt) X(gameCreatedAt) X(playTimeMark) X(scenarioMode) X(scenario) X(finishedScenarios)  \
    X(challengeClub) X(newTeamRow) X(newTeamLeague) X(matchCommentary) X(autosaveSeasonStart)             \
    X(autosaveSeasonEnd) X(autosaveEachRound) X(nationalTakers) X(nationalStyle) X(nationalAggression)    \
    X(nationalCaptain) X(programPage) X(seasonEndFlag) X(seasonResetByte) X(savedColour)                   \
    X(skipNextAutosave) X(marketList) X(dailyTransfers) X(shortlist) X(scouts) X(talentsTopCount)         \
    X(talentsHighCount) X(talentsNormalCount) X(talentsTopNew) X(talentsHighNew) X(talentsNormalNew)      \
    X(userPlayerTargetPending) X(showOffersForMyPlayers) X(mezinObchod) X(transfersLeagueOnly)            \
    X(searchFilter) X(marketFilter) X(savedLineups) X(matchTeams) X(currentMatch) X(lastMatchStats)       \
    X(simulationMode) X(stopSimulationRequested) X(userNotPlayingToday) X(seasonOver) X(continueRunning)  \
    X(gameInProgress) X(savingInProgress) X(matchRunning) X(competitionDayBusy) X(liveMatchMode)
// clang-format on

FieldDiff diffWorlds(const World& a, const World& b) {
    FieldDiff d;
#define KVR_WORLD_FIELD(f) diffFields(d, #f, a.f, b.f);
    KVR_PRESS_WORLD_FIELDS(KVR_WORLD_FIELD)
#undef KVR_WORLD_FIELD
    return d;
}

// The main screen's redraw as far as it is the world's (the scenario's judge and the round
// autosave), and a failure that can be installed after it.
class RedrawingPort : public ScopedScriptedPort {
  public:
    std::function<void()> afterRedraw;
    void refreshMainGameScreen() override {
        ScriptedUiPort::refreshMainGameScreen();
        refreshGameState(world());
        if (afterRedraw) afterRedraw();
    }
};

bool playedToday(const Ttym& team) {
    return std::any_of(team.players.begin(), team.players.end(),
                       [](const Thrac& p) { return p.playedToday; });
}

class PressAllOrNothing : public ::testing::Test {
  protected:
    FixedClock clock;
    TempFolder user{"press"};
    RedrawingPort port;

    ProgramFolders folders = programFolders();

    void SetUp() override {
        programFolders().programFolder = sampleWorld().string() + "/";
        loadWorld();
        World& w = world();
        setUpWorld(w, w.leagues.at(size_t(leagueIndexByCode("cze1"))).clubs.at(2).key.str(),
                   newGameOptions());
        w.userFolder = user.folder();
        w.autosaveEachRound = w.autosaveSeasonEnd = w.autosaveSeasonStart = true;
        installSeasonEnd();
        fs::create_directories(user / "savegames");
        for (const char* name : {kRoundAutosaveFile, kSeasonEndAutosaveFile, kSeasonStartAutosaveFile})
            std::ofstream(user / "savegames" / name, std::ios::binary) << "dříve uloženo: " << name;
    }
    void TearDown() override {
        installSeasonEnd();
        resetWorld();
        programFolders() = folders;
    }

    // Every file under the user folder with its bytes.
    std::map<std::string, std::string> userFiles() const {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::recursive_directory_iterator(user.path())) {
            if (!e.is_regular_file()) continue;
            std::ifstream in(e.path(), std::ios::binary);
            files[fs::relative(e.path(), user.path()).string()] = {std::istreambuf_iterator<char>(in), {}};
        }
        return files;
    }
    std::string savegame(const std::string& name) const {
        return userFiles()[std::string("savegames/") + name];
    }

    // Runs a press twice that must be undone both times: each raises the sentence of an undone press
    // of that kind, leaves the game, the generator and the user folder as they were, and the two show
    // the user the same boxes.
    void expectUndoneTwice(PressKind kind, const std::function<void()>& press) {
        const World before = world();
        const uint32_t seed = rng().seed();
        const std::map<std::string, std::string> files = userFiles();
        std::vector<std::string> shown[2];
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i == 0 ? "first press" : "second press");
            const size_t from = port.boxes.size();
            EXPECT_EQ(errorText(press), undonePressText(kind));
            for (size_t b = from; b < port.boxes.size(); ++b)
                shown[i].push_back(port.boxes[b].title + ": " + port.boxes[b].text);
            EXPECT_EQ(unexpectedDifferences(diffWorlds(before, world()), {}), std::vector<std::string>{});
            EXPECT_EQ(rng().seed(), seed);
            EXPECT_EQ(userFiles(), files);
        }
        EXPECT_EQ(shown[0], shown[1]);
    }

    // A lower league whose promotion target names no division: the season's end raises when it
    // promotes, after the season's number, its row and the players' ages have moved on. Returns
    // what puts it right.
    std::function<void()> damagePromotion() {
        World& w = world();
        for (int32_t i = 1; i < w.leagueCount; ++i)
            if (Tliga& league = w.leagues[size_t(i)];
                leagueDivision(league) >= 2 && !league.promotionTargets.empty()) {
                const std::string code = league.code.str(), target = league.promotionTargets.str();
                league.promotionTargets = target.substr(0, 3) + "x";
                return [code, target] {
                    for (Tliga& l : world().leagues)
                        if (l.code.str() == code) l.promotionTargets = target;
                };
            }
        ADD_FAILURE() << "no lower league";
        return [] {};
    }
};

TEST_F(PressAllOrNothing, ASeasonsEndThatRaisesHalfwayChangesNothing) {
    World& w = world();
    runHeadless(w, {});
    const int32_t lastDay = int32_t(w.calendar.size()) - 1;
    ASSERT_EQ(w.dayIndex, lastDay);
    const std::function<void()> repair = damagePromotion();
    const int32_t season = w.seasonIndex;
    const size_t seasonRows = w.seasons.size();
    const int32_t age = w.leagueTeams[size_t(w.userTeamSlot)].players[1].age;

    std::vector<std::string> codes;
    traceActivityCodes(&codes);
    expectUndoneTwice(PressKind::seasonEnd, [] { continuePress(); });
    traceActivityCodes(nullptr);
    // It raised in the promotions, after the ageing.
    EXPECT_NE(std::find(codes.begin(), codes.end(), "0.2%"), codes.end());
    EXPECT_EQ(codes.back(), "1%");
    EXPECT_EQ(w.seasonIndex, season);
    EXPECT_EQ(w.seasons.size(), seasonRows);
    EXPECT_EQ(w.leagueTeams[size_t(w.userTeamSlot)].players[1].age, age);
    EXPECT_EQ(w.dayIndex, lastDay);

    // Put right, the same press ends the season and both of its autosaves take their places.
    repair();
    EXPECT_EQ(continuePress().outcome, ContinueOutcome::seasonEnded);
    EXPECT_EQ(w.seasonIndex, season + 1);
    for (const auto& [name, seasonSaved] :
         {std::pair{kSeasonEndAutosaveFile, season}, std::pair{kSeasonStartAutosaveFile, season + 1}}) {
        SCOPED_TRACE(name);
        const std::unique_ptr<World> saved = readSavedGameWorld(savegame(name), name, w);
        EXPECT_EQ(saved->seasonIndex, seasonSaved);
    }
    EXPECT_EQ(savegame(kRoundAutosaveFile), std::string("dříve uloženo: ") + kRoundAutosaveFile);
    for (const auto& [file, bytes] : userFiles()) EXPECT_FALSE(file.ends_with(kStagedSuffix)) << file;
}

TEST_F(PressAllOrNothing, ADayThatRaisesHalfwayChangesNothing) {
    World& w = world();
    // A press that completes writes the round autosave in its place.
    ASSERT_EQ(continuePress().outcome, ContinueOutcome::daysAdvanced);
    ASSERT_GT(w.dayIndex, 0);
    const std::string roundSave = savegame(kRoundAutosaveFile);
    EXPECT_EQ(readSavedGameWorld(roundSave, kRoundAutosaveFile, w)->dayIndex, w.dayIndex);

    // The next day is the user's: its results screen comes after his match and before the day's
    // upkeep, and raises there.
    bool halfway = false;
    port.onRoundResults = [&](int32_t, TCup&) {
        if (!playedToday(world().leagueTeams[size_t(world().userTeamSlot)])) return;
        halfway = true;
        raise("Výsledky kola nelze zobrazit");
    };
    expectUndoneTwice(PressKind::days, [] { continuePress(); });
    EXPECT_TRUE(halfway);
    port.onRoundResults = {};

    // A failure after the redraw takes the round autosave the press wrote with it.
    int redraws = 0;
    port.afterRedraw = [&] {
        ++redraws;
        raise("Překreslení selhalo");
    };
    expectUndoneTwice(PressKind::days, [] { continuePress(); });
    EXPECT_EQ(redraws, 2);
    EXPECT_EQ(savegame(kRoundAutosaveFile), roundSave);
}

// A screen's handler that failed inside the press (its error kept, as the front end keeps it) undoes
// the press even when the day went on to its end; what the screen does after a season's end is the
// season end's press too, its autosaves included.
TEST_F(PressAllOrNothing, AHandlersErrorAndTheRedrawAfterASeasonsEndBelongToThePress) {
    World& w = world();
    expectUndoneTwice(PressKind::days, [] {
        continuePress({}, [](const ContinueResult&) {
            keepPressError(std::make_exception_ptr(Error("Obrazovka selhala")));
        });
    });
    // Outside a press nothing is kept.
    keepPressError(std::make_exception_ptr(Error("Mimo stisk")));
    EXPECT_NO_THROW(raiseKeptPressError());

    runHeadless(w, {});
    ASSERT_EQ(w.dayIndex, int32_t(w.calendar.size()) - 1);
    expectUndoneTwice(PressKind::seasonEnd, [] {
        continuePress({}, [](const ContinueResult& r) {
            EXPECT_EQ(r.outcome, ContinueOutcome::seasonEnded);
            raise("Překreslení selhalo");
        });
    });
}

// The developer's batch is one press: a season's end that fails in it takes the whole batch back,
// the season it played and its numbered autosave included.
TEST_F(PressAllOrNothing, ABatchSimulationIsUndoneWhole) {
    World& w = world();
    damagePromotion();
    const World before = w;
    const std::map<std::string, std::string> files = userFiles();
    EXPECT_EQ(errorText([&] { simulateSeasons(w, 2); }), undonePressText(PressKind::simulation));
    EXPECT_EQ(unexpectedDifferences(diffWorlds(before, w), {}), std::vector<std::string>{});
    EXPECT_EQ(userFiles(), files);
    EXPECT_FALSE(w.simulationMode);
}

// The developer's team switch is one press with the redraw after it.
TEST_F(PressAllOrNothing, ATeamSwitchThatFailsChangesNothing) {
    World& w = world();
    const int32_t slot = w.userTeamSlot;
    port.afterRedraw = [] { raise("Překreslení selhalo"); };
    expectUndoneTwice(PressKind::teamSwitch, [&w, slot] { switchManagedTeam(w, slot == 1 ? 2 : 1); });
    port.afterRedraw = {};
    EXPECT_EQ(w.userTeamSlot, slot);
    switchManagedTeam(w, slot == 1 ? 2 : 1);
    EXPECT_NE(w.userTeamSlot, slot);
}

// An undone press keeps its cause for the report in Czech, the platform's words for a failed
// computation included (a table's share of points past what a number holds, say).
TEST_F(PressAllOrNothing, TheCauseOfAnUndonePressIsSaidInCzech) {
    const std::pair<const char*, const char*> cases[] = {
        {"Invalid floating point operation", "výpočet s desetinným číslem selhal"},
        {"Range check error", "hodnota je mimo povolený rozsah"},
        {"Tabulka chybí", "Tabulka chybí"},
    };
    for (const auto& [raised, cause] : cases) {
        SCOPED_TRACE(raised);
        try {
            runPress(world(), PressKind::seasonEnd, [raised = raised] { throw Error(raised); });
            ADD_FAILURE() << "the press was not undone";
        } catch (const UndonePress& e) {
            EXPECT_EQ(e.what(), undonePressText(PressKind::seasonEnd));
            EXPECT_EQ(e.cause(), cause);
        }
    }
}

// What a copy of the world owns is its own, and its competitions' links lead among its own.
TEST(WorldCopy, OwnsItsPartsAndLinksItsOwnCompetitions) {
    FixedClock clock;
    loadWorld();
    World& w = world();
    setUpWorld(w, w.leagues.at(1).clubs.at(1).key.str(), newGameOptions());
    ASSERT_FALSE(w.clubCups.empty());
    const World copy = w;
    EXPECT_EQ(unexpectedDifferences(diffWorlds(w, copy), {}), std::vector<std::string>{});

    std::vector<const TCup*> own;
    for (const CupPtr* cup :
         {&copy.leagueCup, &copy.nationalCup, &copy.preseasonCup, &copy.nationalLeague, &copy.euroCup,
          &copy.worldCup, &copy.caCup, &copy.jeuroCup, &copy.euroQualification, &copy.jeuroQualification})
        if (*cup) own.push_back(cup->get());
    for (const auto* list : {&copy.worldCupQualifications, &copy.clubCups})
        for (const CupPtr& cup : *list) own.push_back(cup.get());
    auto owned = [&](const TCup* c) { return std::find(own.begin(), own.end(), c) != own.end(); };
    int links = 0;
    for (const TCup* cup : own) {
        EXPECT_FALSE(cup == w.leagueCup.get() || cup == w.clubCups.front().get());
        for (const TCup* linked : cup->linkedCups) EXPECT_TRUE(owned(linked)) << cup->info.id.str();
        if (cup->partnerCup) {
            EXPECT_TRUE(owned(cup->partnerCup)) << cup->info.id.str();
        }
        links += int(cup->linkedCups.size()) + (cup->partnerCup ? 1 : 0);
    }
    EXPECT_GT(links, 0);

    // A change to the original's stored clubs and competitions stays out of the copy.
    const std::string key = w.leagues.at(2).clubs.at(1).key.str();
    w.teamStore.at(key)->editTeam().money += 1000;
    w.clubCups.front()->data.winner = 7;
    EXPECT_EQ(copy.teamStore.at(key)->team().money + 1000, w.teamStore.at(key)->team().money);
    EXPECT_NE(copy.clubCups.front()->data.winner, 7);
    resetWorld();
}

}  // namespace
}  // namespace kvr::test
