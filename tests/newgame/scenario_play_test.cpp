// Every sample scenario can be won: a scripted user with the developer's tools (money, the rigged
// results, the team switch) plays each from its start until its goals are judged done, judged after
// every press as the main screen judges them.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>

#include "core/random.h"
#include "core/strings.h"
#include "mainscreen/continue_press.h"
#include "mainscreen/developer_panel.h"
#include "market/stadium_rules.h"
#include "newgame/sample_scenario.h"
#include "newgame/scenario_goals.h"
#include "season/headless_run.h"
#include "season/season_end_checks.h"
#include "season/season_evaluation.h"
#include "squad/player_card_model.h"
#include "squad/team_screen_rules.h"
#include "support/temp_folder.h"
#include "world/development.h"
#include "world/formatting.h"
#include "world/lookups.h"
#include "world/picture_files.h"
#include "world/program_folders.h"
#include "world/scenario.h"
#include "world/scripted_ui_port.h"
#include "world/season_evaluation.h"
#include "world/strength.h"
#include "world/team_store.h"

namespace kvr {
namespace {

struct ScenarioPlay : ::testing::Test {
    test::FixedClock clock;
    ScopedScriptedPort port;
    test::TempFolder user{"scenario_play"};
    ProgramFolders savedFolders = programFolders();

    void SetUp() override {
        programFolders().programFolder = test::sampleWorld().string() + "/";
        // The user keeps his players: offers for them are declined.
        port.chooser = [](const ScriptedUiPort::ShownBox& b) {
            return b.title.starts_with("Nabídka na hráče") ? std::string("Ne") : b.button1;
        };
    }
    void TearDown() override { programFolders() = savedFolders; }

    World& start(const std::string& folder, const std::string& key = "") {
        World& w = test::startSampleScenario(folder, key);
        w.userFolder = user.folder();
        w.autosaveEachRound = w.autosaveSeasonEnd = w.autosaveSeasonStart = false;
        return w;
    }

    // Presses continue in play mode with the user's moves and the judge between the presses, until
    // the scenario is done or over, or on the last day after `seasonEnds` season ends. The user
    // presses the season's end himself: its evaluation and job offers are his.
    void play(World& w, int32_t seasonEnds, const std::function<void(World&)>& moves) {
        test::installSeasonEndCheckingWinners();
        auto turn = [&] {
            moves(w);
            checkScenarioGoals(w);
        };
        auto over = [&] { return allGoalsDone(w.scenario) || continueHiddenByScenario(w); };
        turn();
        for (int32_t ends = 0; !over(); ++ends) {
            HeadlessRunOptions run;
            run.simulation = false;
            run.betweenPresses = turn;
            run.stopRequested = over;
            runHeadless(w, run);
            if (over() || ends == seasonEnds) break;
            ASSERT_EQ(continuePress().outcome, ContinueOutcome::seasonEnded);
            turn();
        }
    }

    static std::string openGoals(const World& w) {
        std::string open;
        for (size_t i = 0; i < w.scenario.goals.size(); ++i)
            if (!w.scenario.goals[i].done) open += goalText(w, test::sampleWorld(), w.scenario, i) + "; ";
        return open;
    }

    // The judged win: every goal done, the completion box shown, and nothing failed.
    void expectWon(const World& w) {
        EXPECT_TRUE(allGoalsDone(w.scenario)) << w.scenario.folder << " still open: " << openGoals(w);
        EXPECT_FALSE(anyGoalFailed(w, w.scenario));
        bool completed = false;
        for (const auto& b : port.boxes)
            completed = completed || b.text.starts_with("Gratulujeme! Scénář " + w.scenario.title);
        EXPECT_TRUE(completed);
        EXPECT_EQ(continueHiddenByScenario(w), !w.scenario.continueAfter);
    }
};

bool goalDone(const World& w, const std::string& kind, const std::string& parameter = "") {
    for (const TScenarioGoal& g : w.scenario.goals)
        if (g.kind == kind && (parameter.empty() || g.parameter == parameter)) return g.done;
    return true;
}

Ttym& userTeam(World& w) {
    return w.leagueTeams[size_t(w.userTeamSlot)];
}

bool leagueTableFinal(const World& w) {
    return w.leagueCup && !w.leagueCup->data.stages.empty() && w.leagueCup->data.stages[0].completed;
}

// The developer's team switch to the club of the user's league at that final place.
void switchToPlace(World& w, int32_t place) {
    for (int32_t s = 1; s <= w.currentLeague.clubCount; ++s)
        if (w.leagueTeams[size_t(s)].position == place && s != w.userTeamSlot) switchManagedTeam(w, s);
}

// The slot of the player in the team by his shown name; 0 when he is not there.
int32_t slotOf(const Ttym& team, const std::string& name) {
    for (int32_t s = 1; s <= kSquadSize; ++s)
        if (!team.players[size_t(s)].name.empty() &&
            playerDisplayName(team.players[size_t(s)].name.str()) == name)
            return s;
    return 0;
}

// The user's purchase as he makes it: he opens the club that has the player and presses "koupit" on
// his card, offering twice the asking value with the developer's money behind it. The talks run over
// the coming days; while they do, the card refuses another offer and nothing changes.
void buy(World& w, ScriptedUiPort& port, const std::string& clubKey, const std::string& name) {
    if (userTeam(w).money < 100'000'000) addDeveloperMoney(userTeam(w));
    port.amountChooser = [](int32_t preset) { return int32_t(std::min<int64_t>(2LL * preset, 90'000'000)); };
    port.onTeamScreen = [&w, &name](Ttym& shown, const TeamScreenRequest&) {
        runCardAction(w, shown, slotOf(shown, name), CardAction::buy, leagueOfTeam(shown.key.str()));
        return false;
    };
    openTeamScreen(w, clubKey);
    port.onTeamScreen = nullptr;
    port.amountChooser = nullptr;
}

// The star brought back: he joins only a squad strong enough for him, so until the user's is, the
// user buys the best player of his league who would come.
void bringBack(World& w, ScriptedUiPort& port, const std::string& star) {
    const double average = teamStrength(userTeam(w)) / 22.0;
    const int32_t level = w.currentLeague.level;
    for (int32_t id = 1; id < w.clubTeamCount && size_t(id) < w.teamKeys.size(); ++id) {
        const std::string key = w.teamKeys[size_t(id)].str();
        if (key.empty() || id == userTeam(w).id) continue;
        Ttym club;
        findTeam(key, club);
        const int32_t slot = slotOf(club, star);
        if (slot == 0) continue;
        if (playerAcceptsTeam(club.players[size_t(slot)], leagueOfTeam(key).level, level, average))
            return buy(w, port, key, star);
        break;
    }
    std::string club, name;
    int32_t best = 0;
    for (int32_t s = 1; s <= w.currentLeague.clubCount && s < 25; ++s) {
        if (s == w.userTeamSlot) continue;
        for (const Thrac& p : w.leagueTeams[size_t(s)].players)
            if (!p.name.empty() && p.value > 0 && playerSkillSum(p) > best &&
                playerAcceptsTeam(p, level, level, average)) {
                best = playerSkillSum(p);
                club = w.leagueTeams[size_t(s)].key.str();
                name = playerDisplayName(p.name.str());
            }
    }
    if (!club.empty()) buy(w, port, club, name);
}

// The stadium goals as the user reaches them on the stadium dialog: developer money, better levels,
// and every 500 seats the rules allow.
void buildStadium(World& w, int32_t pitch, int32_t facilities) {
    Ttym& t = userTeam(w);
    if (t.money < 50'000'000) addDeveloperMoney(t);
    for (int i = 0; i < 10 && t.pitch < pitch; ++i) upgradeQuality(w, t, partPitch);
    for (int i = 0; i < 10 && t.facilities < facilities; ++i) upgradeQuality(w, t, partFacilities);
    while (canShowAddSeats(t) && orderSeats(t, +1)) {
    }
}

TEST_F(ScenarioPlay, JinySvetMoneyFromTheDeveloper) {
    World& w = start("jiny_svet");
    play(w, 0, [](World& w) {
        while (userTeam(w).money < 5'000'000'000LL) addDeveloperMoney(userTeam(w));
    });
    expectWon(w);
}

TEST_F(ScenarioPlay, ZachranaTheStadiumTheCupAndThePlacesOfTwoSeasons) {
    World& w = start("zachrana");
    int32_t pitch = 0, facilities = 0;
    for (const TScenarioGoal& g : w.scenario.goals) {
        if (g.kind == "travnik") pitch = strToInt(g.parameter);
        if (g.kind == "vybaveni") facilities = strToInt(g.parameter);
    }
    w.opponentCannotScore = true;
    play(w, 2, [&](World& w) {
        if (!goalDone(w, "kapacita") || !goalDone(w, "travnik") || !goalDone(w, "vybaveni") ||
            !goalDone(w, "penize"))
            buildStadium(w, pitch, facilities);
        if (!leagueTableFinal(w)) return;
        if (!goalDone(w, "soutez-cze1", "vitez") && goalDone(w, "kapacita")) switchToPlace(w, 1);
        if (w.seasonIndex == 1 && goalDone(w, "soutez-cze1", "vitez")) switchToPlace(w, 8);
    });
    expectWon(w);
}

TEST_F(ScenarioPlay, ReprezentaceTheNationalTeamsTournaments) {
    World& w = start("reprezentace", "cze");
    w.opponentCannotScore = true;
    play(w, 4, [](World&) {});
    expectWon(w);
}

// The story's promise kept step by step: the home title in the first season, then the scenario's own
// transfer (announced by the story, by the first season's evaluation and its button, and by its box)
// to the big club abroad, whose star the user has in his squad in the second season among the
// league's best three, the groups of the stars' league in the third (not before) and the super cup
// after it. The star's contract is drawn like every player's: it may end with the first season, and
// then he may refuse a new one and be sold before the user takes over. Two walks, one where he stays
// and one where he leaves and the user buys him back, as the story says. The renamed country's cup
// and association crest carry its new name.
TEST_F(ScenarioPlay, CestaVzhuruTheTitleThenTheTransferTheStoryAnnouncesAndItsCups) {
    test::loadWorld();
    // The weakest club of the country the scenario starts in: the first step is the home title, and
    // no continental cup of its first season meets a later season's goal early.
    const Tliga& svk = world().leagues[size_t(leagueIndexByCode("svk1"))];
    std::string key;
    int32_t weakest = INT32_MAX;
    for (int32_t r = 1; r <= svk.clubCount; ++r)
        if (svk.clubs[size_t(r)].strength < weakest) {
            weakest = svk.clubs[size_t(r)].strength;
            key = svk.clubs[size_t(r)].key.str();
        }
    // Luck the user cannot steer, seeded: the star stays, or he leaves at the move's season end.
    for (const auto& [seed, leaves] : {std::pair{1u, false}, {15u, true}}) {
        SCOPED_TRACE(leaves ? "the star leaves" : "the star stays");
        port.boxes.clear();
        port.evaluations.clear();
        World& w = start("cesta_vzhuru", key);
        rng().setSeed(seed);
        // Every club the scenario moves the user to is named by the story, with the season it comes
        // in.
        const std::string story = storyText(w.scenario);
        std::string bigClub;
        for (const TScenarioChange& c : w.scenario.changes) {
            if (c.kind != "prestup") continue;
            ASSERT_TRUE(bigClub.empty()) << "one move";
            bigClub = c.key;
            EXPECT_EQ(c.value, "2");
            EXPECT_NE(story.find(w.teamNames.at(toLower(c.key))), std::string::npos) << story;
        }
        ASSERT_FALSE(bigClub.empty());
        std::string star;
        for (size_t i = 0; i < w.scenario.goals.size(); ++i) {
            const TScenarioGoal& g = w.scenario.goals[i];
            if (g.kind == "hrac") {
                star = g.parameter;
                EXPECT_NE(story.find(g.parameter), std::string::npos) << story;
            }
            // The move's goals fall in the seasons after it.
            if (g.kind == "tym") {
                EXPECT_EQ(g.parameter, bigClub);
            }
            // "In the third season": groups reached earlier, with the small club, do not count.
            if (g.kind == "soutez-chl") {
                EXPECT_EQ(g.deadline, -3);
                EXPECT_TRUE(goalText(w, test::sampleWorld(), w.scenario, i).starts_with("V 3. sezóně"));
            }
        }
        ASSERT_FALSE(star.empty());
        // The country's new name, not the old one, on its cup and on its association's crest.
        ASSERT_TRUE(w.nationalCup);
        const std::string country = w.countries[size_t(countryIndex("SVK"))].name.str();
        EXPECT_EQ(country, "Podhorská republika");
        EXPECT_EQ(w.nationalCup->info.name.str(), "Pohár Podhorské republiky");
        for (const char* crest : {"asoc50/SVK.png", "asoc50/svk.png"}) {
            const auto file = findLoosePicture(w, crest);
            ASSERT_TRUE(file) << crest;
            EXPECT_NE(file->string().find("cesta_vzhuru"), std::string::npos) << *file;
        }
        w.opponentCannotScore = true;
        // Other offers are declined: the scenario's transfer decides.
        port.evaluationChooser = [](const SeasonEvaluation&) { return kStayWithTeam; };
        std::map<int32_t, std::string> coached;  // season index -> the user's club
        std::map<std::string, int32_t> doneIn;   // goal kind -> the season index it was met in
        std::optional<bool> starAtTheStart;      // in the squad on the move's first day
        play(w, 5, [&](World& w) {
            coached.emplace(w.seasonIndex, userTeam(w).key.str());
            if (w.seasonIndex == 1 && !starAtTheStart) starAtTheStart = slotOf(userTeam(w), star) > 0;
            for (const TScenarioGoal& g : w.scenario.goals)
                if (g.done) doneIn.emplace(g.kind, w.seasonIndex);
            if (leagueTableFinal(w) && w.currentLeague.code.str() == "svk1" && !goalDone(w, "soutez-svk1"))
                switchToPlace(w, 1);
            if (w.seasonIndex == 1 && !goalDone(w, "hrac") && slotOf(userTeam(w), star) == 0)
                bringBack(w, port, star);
        });
        expectWon(w);
        for (const TScenarioGoal& g : w.scenario.goals)
            if (g.done) doneIn.emplace(g.kind, w.seasonIndex);
        ASSERT_TRUE(coached.contains(0) && coached.contains(1)) << "two seasons played";
        EXPECT_EQ(w.leagues[size_t(w.teamLeagueIndex.at(toLower(coached[0])))].code.str(), "svk1");
        EXPECT_EQ(toLower(coached[1]), bigClub);
        EXPECT_EQ(starAtTheStart, !leaves) << "the seed no longer gives this walk";
        EXPECT_EQ(doneIn["soutez-svk1"], 0);
        EXPECT_EQ(doneIn["tym"], 1);
        EXPECT_EQ(doneIn["zeme"], 1);
        EXPECT_EQ(doneIn["hrac"], 1);
        EXPECT_EQ(doneIn["soutez-ger1"], 1);
        EXPECT_EQ(doneIn["soutez-chl"], 2);
        EXPECT_EQ(doneIn["soutez-esu"], 3);
        int moves = 0;
        for (const auto& b : port.boxes)
            moves += b.text == "V příští sezóně budete působit v týmu " + w.teamNames.at(bigClub) + ".";
        EXPECT_EQ(moves, 1);
        // The first evaluation says where the user goes and its only button does that; the later ones
        // make their offers again.
        ASSERT_GE(port.evaluations.size(), 2u);
        const SeasonEvaluation& first = port.evaluations[0];
        EXPECT_EQ(first.scenarioTransferTeam, w.teamNames.at(bigClub));
        EXPECT_EQ(first.transferText, "Podle scénáře přestupujete do týmu " + w.teamNames.at(bigClub) + ".");
        EXPECT_EQ(stayButtonCaption(first), "Přestoupit");
        EXPECT_TRUE(stayButtonShown(first));
        EXPECT_TRUE(first.offers.empty());
        for (size_t i = 1; i < port.evaluations.size(); ++i) {
            EXPECT_TRUE(port.evaluations[i].transferText.empty()) << i;
            EXPECT_NE(stayButtonCaption(port.evaluations[i]), "Přestoupit") << i;
        }
    }
}

}  // namespace
}  // namespace kvr
