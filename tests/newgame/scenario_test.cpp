// The sample world's scenarios: read, checked and started on the loaded world, their goals' texts
// and the judge that runs after every press of continue.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "competitions/registry.h"
#include "core/strings.h"
#include "mainscreen/saved_game.h"
#include "newgame/sample_scenario.h"
#include "newgame/scenario_goals.h"
#include "newgame/scenario_list.h"
#include "newgame/scenario_start.h"
#include "season/new_game.h"
#include "season/season_fixtures.h"
#include "support/error_text.h"
#include "support/grouped_numbers.h"
#include "support/temp_folder.h"
#include "world/formatting.h"
#include "world/io/token_stream.h"
#include "world/lookups.h"
#include "world/program_folders.h"
#include "world/scenario.h"
#include "world/scripted_ui_port.h"
#include "world/team_store.h"

namespace kvr {
namespace {

namespace fs = std::filesystem;

// The tests take the sample scenarios through their life: reading and checking a folder, applying
// it to the loaded world, judging its goals, saving, and listing the folders as tiles. They work
// on the one world that world() returns, so a test that needs it begins by loading it or by
// starting a sample scenario. The judge tests write results such as money, place or a completed
// stage straight into that world, call checkScenarioGoals, and read the outcome from the goals'
// done marks and from the boxes the scripted port recorded. Those boxes pile up, so they are
// cleared before the judging whose boxes matter.
const char* const kFolders[] = {"cesta_vzhuru", "jiny_svet", "reprezentace", "zachrana"};

// Takes the folder from the world loaded at the moment, so a world has to be loaded first. The
// scenario comes back by value and is not applied, which lets a test damage or edit its copy
// without touching the world.
TScenario sampleScenario(const std::string& folder) {
    return readScenarioFolder(world().scenarioFolder, folder);
}

// The key chooses the team for a scenario that names none of its own. It can stay empty for
// "zachrana", whose config names its club, while "cesta_vzhuru" fixes just the country and
// "reprezentace" leaves the choice free.
World& startSample(const std::string& folder, const std::string& key = "") {
    return test::startSampleScenario(folder, key);
}

TEST(SampleScenarios, EveryFolderReadsChecksAndTogetherUsesEveryKind) {
    test::loadWorld();
    World& w = world();
    const std::vector<ScenarioTile> tiles = scenarioTiles(w);
    std::vector<std::string> shown;
    for (const auto& t : tiles) shown.push_back(t.folder);
    // Compared as vectors, so the tiles have to come in the order of kFolders as well as be the
    // same set.
    EXPECT_EQ(shown, std::vector<std::string>(std::begin(kFolders), std::end(kFolders)));  // "skryty" hidden
    // The hidden folder has a title that can be read, so its absence from the tiles above is not
    // the result of a broken folder.
    EXPECT_EQ(readScenarioTitle(w.scenarioFolder, "skryty"), "X");

    std::set<std::string> changes, goals, starts;
    std::set<int> deadlines;
    for (const char* folder : kFolders) {
        const TScenario s = sampleScenario(folder);
        // Checked against the world as loaded: none of these scenarios is applied here, so one
        // folder's changes cannot influence the check of the next.
        EXPECT_NO_THROW(checkScenarioStart(w, test::sampleWorld(), s)) << folder;
        for (const auto& c : s.changes) changes.insert(c.kind);
        for (const auto& g : s.goals) {
            // Folds competition goals into groups, so the test does not depend on which league or
            // cup a sample uses. The prefix "soutez-" is 7 characters long: "soutez-cze1" leaves
            // "cze1", a league code, and counts as "soutez-liga"; "soutez-czepohar" ends with
            // "pohar" and counts as "soutez-pohar"; "soutez-chl" is neither and keeps its code.
            std::string kind = g.kind;
            if (kind.starts_with("soutez-")) {
                const std::string code = kind.substr(7);
                kind = leagueIndexByCode(code) > 0 ? "soutez-liga"
                       : code.ends_with("pohar")   ? "soutez-pohar"
                                                   : "soutez-" + code;
            }
            goals.insert(kind);
            // Just the sign matters here: a positive deadline n means until the end of season n, a
            // negative one means in season n itself, and 0 means no deadline. A deadline of -3 is
            // therefore counted as -1.
            deadlines.insert(g.deadline > 0 ? 1 : g.deadline < 0 ? -1 : 0);
        }
        // The three ways to begin, tested in this order: a fixed team wins over a fixed country,
        // and with neither the user chooses freely.
        starts.insert(!s.teamKey.empty() ? "tym" : !s.countryCode.empty() ? "zeme" : "volny");
    }
    // The kinds the four folders must cover between them. Another kind in a sample passes this
    // loop, but a kind that loses its last use in the samples fails here and needs a new place in
    // one of them.
    for (const char* kind : {"liga", "pohar", "zeme", "mesto", "obyvatel", "narstadion", "narkapacita",
                             "svaz", "kvalita", "citatel", "jmenovatel", "narodnost", "presun", "penize",
                             "travnik", "vybaveni", "target", "prestup", "nabidka"})
        EXPECT_TRUE(changes.contains(kind)) << kind;
    for (const char* kind : {"penize", "travnik", "vybaveni", "kapacita", "tym", "zeme", "hrac",
                             "soutez-liga", "soutez-pohar", "soutez-chl", "soutez-esu", "soutez-euro"})
        EXPECT_TRUE(goals.contains(kind)) << kind;
    EXPECT_EQ(deadlines, (std::set<int>{-1, 0, 1}));
    EXPECT_EQ(starts, (std::set<std::string>{"tym", "zeme", "volny"}));
}

// Every sample scenario begins with all its goals open: from its own team, from the first and the
// last club its country offers, or, when the user chooses freely, from a club or a national team.
TEST(SampleScenarios, NoGoalIsMetOnTheFirstDay) {
    test::FixedClock clock;
    ScopedScriptedPort port;
    for (const char* folder : kFolders) {
        // Loaded anew for each folder, because starting a scenario rewrites leagues and clubs, and
        // the keys below have to be picked from the world before those changes.
        test::loadWorld();
        const TScenario s = sampleScenario(folder);
        std::vector<std::string> keys;
        if (!s.teamKey.empty()) {
            keys = {s.teamKey.str()};
        } else if (!s.countryCode.empty()) {
            // A country's first league stands at index 0 of its list, but the clubs of a league
            // are counted from 1, so rows 1 and clubCount are its two ends. The keys are copied as
            // strings, since the starts below change the world this reference points into.
            const Tliga& top =
                world()
                    .leagues[size_t(world().countries[size_t(countryIndex(s.countryCode.str()))].leagues[0])];
            keys = {top.clubs[1].key.str(), top.clubs[size_t(top.clubCount)].key.str()};
        } else {
            // "cze" is the key of a national team; the other key belongs to the first club of a
            // German league.
            keys = {"cze", world().leagues[size_t(leagueIndexByCode("ger1"))].clubs[1].key.str()};
        }
        for (const std::string& key : keys) {
            World& w = startSample(folder, key);
            // The port lives through all the starts, so boxes shown by this start or by earlier
            // ones are dropped and whatever is recorded afterwards comes from the judge.
            port.boxes.clear();
            checkScenarioGoals(w);
            for (const TScenarioGoal& g : w.scenario.goals)
                EXPECT_FALSE(g.done) << folder << " from " << key << ": " << g.kind << " " << g.parameter;
            EXPECT_TRUE(port.boxes.empty()) << folder << " from " << key;
            EXPECT_FALSE(continueHiddenByScenario(w)) << folder << " from " << key;
        }
    }
}

// "Cesta vzhůru" tells on its detail screen what the game lets happen: the star of the club it moves
// the user to has his contract drawn like every player's, so it may end with the season that brings
// the user there, and he may refuse a new one and be sold at once. Its goal wants him in the squad in
// the move's season, judged at every press of it: kept from its first day, or brought back later,
// which the story tells along with what bringing him back takes.
TEST(SampleScenarios, CestaVzhuruTellsThatItsStarMayLeaveAndHowToHaveHimBack) {
    test::loadWorld();
    World& w = world();
    const TScenario s = sampleScenario("cesta_vzhuru");
    int32_t moveSeason = 0;
    for (const TScenarioChange& c : s.changes)
        if (c.kind == "prestup") moveSeason = strToInt(c.value);
    // Asserted outright because the expected row and the story's "Ve druhé sezóně" below are
    // written for season 2; moving the transfer means changing those texts too.
    ASSERT_EQ(moveSeason, 2);
    const auto goal =
        std::find_if(s.goals.begin(), s.goals.end(), [](const TScenarioGoal& g) { return g.kind == "hrac"; });
    ASSERT_NE(goal, s.goals.end());
    // Negative, so the goal is judged within the move's season itself: with the move in season 2
    // the deadline is -2, and having the player in season 1 would not count.
    EXPECT_EQ(goal->deadline, -moveSeason);
    const std::string star = playerDisplayName(goal->parameter);
    const auto rows = scenarioGoalRows(w, test::sampleWorld(), s, false);
    // The rows run parallel to the goals, so the goal's distance from the beginning is its row
    // number. at() throws if the list of rows is shorter than that.
    EXPECT_EQ(rows.at(size_t(goal - s.goals.begin())),
              std::vector<std::string>{"V 2. sezóně přivést hráče jménem " + star});
    const std::string story = storyText(s);
    // The phrases below are searched from this position on, so each has to follow the place where
    // the star is introduced. The same words earlier in the story would not satisfy the test.
    const size_t named = story.find("hvězdě " + star);
    ASSERT_NE(named, std::string::npos) << story;
    for (const char* told : {"může skončit smlouva", "může odejít", "Ve druhé sezóně ho mějte v kádru",
                             "udržte ho, nebo ho přiveďte zpět", "přijde jen do dost silného týmu"})
        EXPECT_NE(story.find(told, named), std::string::npos) << told << " in: " << story;
}

// Each case damages a fresh copy of one valid scenario in a single way, so the refusal can be
// traced to that damage alone. The check has to throw with the expected message and leave scenario
// mode off; the world's fingerprint, taken before the first case and compared after the last,
// shows that none of them left a change behind.
TEST(ScenarioStart, EveryRefusedInputLeavesTheWorldAlone) {
    test::loadWorld();
    World& w = world();
    const TScenario base = sampleScenario("zachrana");
    const std::string club = base.teamKey.str();
    // The message is searched for within the error, so a case may give just the part that
    // identifies its refusal, without the file and entry that stand around it.
    struct Case {
        std::function<void(TScenario&)> damage;
        std::string message;
    };
    const Case cases[] = {
        {[](TScenario& s) { s.folder = "../zachrana"; }, "Neplatný název složky scénáře: '../zachrana'"},
        {[](TScenario& s) { s.teamKey = "nikdo"; }, "soubor config.kvr, tym nikdo: neznámý klub"},
        {[](TScenario& s) { s.teamKey.clear(), s.countryCode = "XYZ"; },
         "soubor config.kvr, zeme XYZ: neznámá země"},
        {[](TScenario& s) { s.userTeamPlace = 500; }, "místo musí být číslo 0 až 24"},
        {[](TScenario& s) { s.goals[0].deadline = 200; },
         "cíl 1 ('soutez-cze1' '12' 200): termín musí být číslo"},
        {[](TScenario& s) {
             // Just under the allowed range: 0 is a number but not a usable denominator, while the
             // numerator's range in the case below does begin at 0.
             s.changes.push_back({"jmenovatel", "cze1", "0"});
         },
         "jmenovatel musí být číslo 1 až 9"},
        {[](TScenario& s) {
             s.changes.push_back({"kvalita", "cze1", "4"});
         },
         "úroveň ligy musí být číslo 1 až 3"},
        {[](TScenario& s) {
             s.changes.push_back({"citatel", "cze1", "x"});
         },
         "čitatel musí být číslo 0 až 9"},
        {[](TScenario& s) {
             s.changes.push_back({"liga", "abc9", "L"});
         },
         "neznámá liga"},
        {[](TScenario& s) {
             s.changes.push_back({"mesto", "xyz", "M"});
         },
         "neznámá země"},
        {[](TScenario& s) {
             s.changes.push_back({"obyvatel", "cze", "-1"});
         },
         "počet obyvatel musí být číslo 0 až"},
        {[](TScenario& s) {
             s.changes.push_back({"narodnost", "aut", "QQQ"});
         },
         "neznámý kód země"},
        {[&](TScenario& s) {
             // Both sides name the scenario's own club, which exists, so the swap passes as far as
             // known clubs go and is refused for pairing a club with itself.
             s.changes.push_back({"presun", club, club});
         },
         "sám se sebou"},
        {[](TScenario& s) {
             s.changes.push_back({"presun", "nikdo", "nikdo2"});
         },
         "neznámý klub"},
        {[](TScenario& s) {
             s.changes.push_back({"nabidka", "nikdo", ""});
         },
         "neznámý tým nebo země"},
        {[&](TScenario& s) {
             // The club is valid here and in the next case, so the refusal has to come from the
             // value, which is not a number.
             s.changes.push_back({"prestup", club, "pozdeji"});
         },
         "sezóna musí být číslo 1 až 127"},
        {[&](TScenario& s) {
             s.changes.push_back({"travnik", club, "hodne"});
         },
         "úroveň musí být číslo"},
        {[](TScenario& s) {
             // The fields of a goal are its kind, parameter, deadline and done mark. Deadline 0 is
             // valid, so in these goal cases the parameter is what gets refused.
             s.goals.push_back({"penize", "moc", 0, false});
         },
         "částka musí být číslo"},
        {[](TScenario& s) {
             s.goals.push_back({"tym", "nikdo", 0, false});
         },
         "neznámý tým"},
        {[](TScenario& s) {
             s.goals.push_back({"soutez-cze1", "treti", 0, false});
         },
         "umístění musí být číslo"},
    };
    const std::string before = test::worldFingerprint(w);
    for (const Case& c : cases) {
        TScenario s = base;
        c.damage(s);
        const std::string error = test::errorText([&] { checkScenarioStart(w, test::sampleWorld(), s); });
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        test::expectNumbersGrouped(error);
        EXPECT_FALSE(w.scenarioMode);
    }
    EXPECT_EQ(test::worldFingerprint(w), before);
}

TEST(ScenarioStart, TeamFilesMovesAndNationalityRewriteTheWorld) {
    test::FixedClock clock;
    ScopedScriptedPort port;
    test::loadWorld();
    World& w = world();
    const TScenario s = sampleScenario("jiny_svet");
    // The two German leagues are copied, not referenced: applyScenario changes their rows, and the
    // check of the swap below needs to know where each club stood before.
    const Tliga ger1 = w.leagues[size_t(leagueIndexByCode("ger1"))];
    const Tliga ger2 = w.leagues[size_t(leagueIndexByCode("ger2"))];
    std::string renamed;
    // The club's key is the name of its team file without the extension, so the test follows
    // whatever club the sample supplies instead of naming one.
    for (const auto& e : fs::directory_iterator(fs::path(w.scenarioFolder) / "jiny_svet" / "tymy"))
        if (e.path().extension() == ".tym") renamed = e.path().stem().string();
    ASSERT_FALSE(renamed.empty());
    Ttym before;
    findTeam(renamed, before);
    // The check comes first and hands back the teams it read; applyScenario then takes them over
    // by move. After that call the vector is no longer to be used, which is why its size is tested
    // before.
    std::vector<Ttym> teams = checkScenarioStart(w, test::sampleWorld(), s);
    EXPECT_EQ(teams.size(), 2u);
    w.scenario = s;
    w.scenarioMode = true;
    applyScenario(w, w.scenario, std::move(teams));

    Ttym after;
    findTeam(renamed, after);
    // The file changes the club's name, but its id and level stay those of the loaded world, so
    // whatever refers to the team by id still finds it.
    EXPECT_EQ(after.id, before.id);
    EXPECT_EQ(after.level, before.level);
    EXPECT_TRUE(after.name.str().starts_with("Nový "));
    // The name is held in more than one place: in the team, in the table of names and in the
    // club's league row. All have to agree, or screens would show the old and the new name side by
    // side.
    EXPECT_EQ(w.teamNames.at(renamed), after.name.str());
    const Tliga& league1 = w.leagues[size_t(leagueIndexByCode("ger1"))];
    EXPECT_EQ(league1.clubs[size_t(leagueRowOfTeamKey(league1, renamed))].name.str(), after.name.str());
    EXPECT_FALSE(w.teamNames.contains("neznamy_klub"));

    // "presun": a club of each league takes the other's row.
    const std::string a = s.changes.at(0).key, b = s.changes.at(0).value;
    // Rows are looked up in the copies from before the start. A result of 0 means the club is not
    // in that league, hence the assertions before the rows are used as indexes.
    const int32_t rowA = leagueRowOfTeamKey(ger1, a), rowB = leagueRowOfTeamKey(ger2, b);
    ASSERT_GT(rowA, 0);
    ASSERT_GT(rowB, 0);
    EXPECT_EQ(league1.clubs[size_t(rowA)].key.str(), b);
    EXPECT_EQ(w.leagues[size_t(leagueIndexByCode("ger2"))].clubs[size_t(rowB)].key.str(), a);
    EXPECT_EQ(leagueOfTeam(a).code.str(), "ger2");

    // "narodnost": the Austrian clubs and their players are German now.
    const Tliga& aut1 = w.leagues[size_t(leagueIndexByCode("aut1"))];
    // The country is kept in the league row, in the team and as each player's nation, so a change
    // of nationality has to reach all three.
    EXPECT_EQ(aut1.clubs[1].country.str(), "GER");
    Ttym austrian;
    findTeam(aut1.clubs[1].key.str(), austrian);
    EXPECT_EQ(austrian.country.str(), "GER");
    EXPECT_EQ(austrian.players[1].nation.str(), "GER");
    // They play outside Germany's leagues: Germany lists them among its clubs abroad, as a load of
    // the game derives them; Austria keeps its club in the German league.
    std::vector<std::string> abroad, listed;
    for (int32_t r = 1; r <= aut1.clubCount; ++r) abroad.push_back(aut1.clubs[size_t(r)].key.str());
    for (const auto& key : w.countries[size_t(countryIndex("GER"))].otherClubKeys)
        listed.push_back(key.str());
    // Compared in order as well: the list has to follow the rows of the Austrian league, from 1 to
    // clubCount.
    EXPECT_EQ(listed, abroad);
    EXPECT_EQ(w.countries[size_t(countryIndex("AUT"))].otherClubKeys.size(), 1u);

    setUpWorld(w, s.teamKey.str(), test::newGameOptions());
    EXPECT_TRUE(w.gameInProgress);
    // The rewritten world also has to survive a save and a load, because the reader meets clubs in
    // leagues and countries where the basic data does not have them.
    TokenWriter out;
    writeSavedGame(w, out);
    const ProgramFolders folders = programFolders();
    programFolders().programFolder = test::sampleWorld().string() + "/";  // the load reads its lists
    EXPECT_NO_THROW(readSavedGameWorld(out.bytes(), "jiny_svet.svc", w));
    // The program folder is global, so it is put back for the tests that follow. This line is
    // reached even when the load throws, since EXPECT_NO_THROW catches the exception.
    programFolders() = folders;
}

// The season's start is what the account held before the season's lines: a club the new game enters
// into a competition that pays at once (the home champion of "Cesta vzhůru" among the stars), or one
// whose money the scenario sets ("Záchrana"), starts the season at its account less those lines.
TEST(ScenarioStart, TheSeasonStartsAtTheAccountLessTheLinesTheNewGameBooked) {
    test::FixedClock clock;
    // Counts the clubs whose finance lines do not add up to zero. Without at least one, the
    // equation below would hold trivially with money equal to the start, so the test requires the
    // count to be above 0 at the end.
    int32_t paidAtOnce = 0;
    for (const char* folder : {"cesta_vzhuru", "zachrana"}) {
        test::loadWorld();
        const TScenario s = sampleScenario(folder);
        // The scenario's own club, or every club of the country it starts in.
        std::vector<std::string> keys;
        if (!s.teamKey.empty()) keys.push_back(s.teamKey.str());
        for (const Tliga& league : world().leagues)
            if (s.teamKey.empty() && toLower(league.country.str()) == toLower(s.countryCode.str()))
                for (int32_t r = 1; r <= league.clubCount; ++r)
                    keys.push_back(league.clubs[size_t(r)].key.str());
        // The keys are gathered before this loop because each start changes the world they were
        // read from.
        for (const std::string& key : keys) {
            World& w = startSample(folder, key);
            const Ttym& user = w.leagueTeams[size_t(w.userTeamSlot)];
            int64_t lines = 0;
            for (const int64_t line : user.finance) lines += line;
            paidAtOnce += lines != 0;
            // If the lines add up to 200,000 and the account holds 1,700,000, moneyStart has to be
            // 1,500,000. Lines carry their sign, so costs booked at the start raise the expected
            // value above the account.
            EXPECT_EQ(w.seasons[0].moneyStart + lines, user.money) << folder << " " << key;
        }
    }
    EXPECT_GT(paidAtOnce, 0);
}

TEST(ScenarioGoals, TextsBeforeTheGameAndInIt) {
    test::loadWorld();
    World& w = world();
    TScenario s = sampleScenario("zachrana");
    const std::string league = "Liga posledních šancí";
    // The world is loaded but the scenario not started, so the new league name can only come from
    // the scenario's own changes. A detail screen can thus show the goals before anything is
    // applied.
    EXPECT_EQ(goalText(w, test::sampleWorld(), s, 0),
              "Do konce 1. sezóny se umístit v soutěži " + league + " na 12. nebo lepším místě");
    EXPECT_EQ(goalText(w, test::sampleWorld(), s, 1),
              "V 2. sezóně se umístit v soutěži " + league + " na 8. místě");
    EXPECT_EQ(goalText(w, test::sampleWorld(), s, 2), "Vyhrát soutěž " + league);
    EXPECT_EQ(goalText(w, test::sampleWorld(), s, 3), "Navýšit konto klubu na 5,000,000€");
    EXPECT_EQ(goalText(w, test::sampleWorld(), s, 7),
              "Dojít v soutěži Pohár odvahy alespoň do fáze Semifinále");
    // The same goal switches from reaching a phase to winning the competition, which changes the
    // verb and drops the phase.
    s.goals[7].parameter = "vitez";
    EXPECT_EQ(goalText(w, test::sampleWorld(), s, 7), "Vyhrát soutěž Pohár odvahy");
    // With the changes gone the cup's scenario name goes too, and the text falls back to the
    // general cup name with the country taken from the loaded world.
    s.changes.clear();
    EXPECT_EQ(goalText(w, test::sampleWorld(), s, 7),
              "Vyhrát soutěž Národní pohár v zemi " +
                  w.leagues[size_t(leagueIndexByCode("cze1"))].countryName.str());
    s.goals = {{"soutez-cze1", "-1", 2, false},
               {"tym", "nikdo", 0, false},
               {"soutez-xyz", "vitez", -3, false},
               {"hrac", "Jan ,Novák", 0, false},
               {"soutez-chl", "skupiny", 0, false}};
    EXPECT_EQ(goalText(w, test::sampleWorld(), s, 0),
              "Do konce 2. sezóny se umístit v soutěži " +
                  w.leagues[size_t(leagueIndexByCode("cze1"))].name.str() + " na 1. místě");
    // A team or competition that cannot be found does not stop the text: the goal's raw kind,
    // parameter and deadline are joined by commas instead.
    EXPECT_EQ(goalText(w, test::sampleWorld(), s, 1), "tym, nikdo, 0");
    EXPECT_EQ(goalText(w, test::sampleWorld(), s, 2), "soutez-xyz, vitez, -3");
    EXPECT_EQ(goalText(w, test::sampleWorld(), s, 3), "Přivést hráče jménem Jan Novák");
    EXPECT_TRUE(
        goalText(w, test::sampleWorld(), s, 4).starts_with("Dojít v soutěži Liga hvězd alespoň do fáze "));
}

// Each form of a goal's text with and without its deadline: the place, the sign and the team read
// as the goal is judged.
TEST(ScenarioGoals, EveryTextFormSaysWhatIsJudged) {
    test::loadWorld();
    World& w = world();
    const std::string league = w.leagues[size_t(leagueIndexByCode("cze1"))].name.str();
    const std::string country = w.countries[size_t(countryIndex("CZE"))].name.str();
    const TLeagueClub& club = w.leagues[size_t(leagueIndexByCode("cze1"))].clubs[1];
    struct Case {
        const char* kind;
        std::string parameter;
        int32_t deadline;
        std::string text;
    };
    // The sign of a place is part of its meaning: "3" accepts third or better, "-3" third place
    // exactly. "vitez" is read without regard to case. A deadline puts its season in front and
    // turns the verb to lower case, with "Do konce" for positive values and "V" for negative ones.
    const Case cases[] = {
        {"soutez-cze1", "3", 0, "Umístit se v soutěži " + league + " na 3. nebo lepším místě"},
        {"soutez-cze1", "-3", 0, "Umístit se v soutěži " + league + " na 3. místě"},
        {"soutez-cze1", "3", 2,
         "Do konce 2. sezóny se umístit v soutěži " + league + " na 3. nebo lepším místě"},
        {"soutez-cze1", "-3", 2, "Do konce 2. sezóny se umístit v soutěži " + league + " na 3. místě"},
        {"soutez-cze1", "-1", -2, "V 2. sezóně se umístit v soutěži " + league + " na 1. místě"},
        {"soutez-cze1", "VITEZ", -1, "V 1. sezóně vyhrát soutěž " + league},
        {"soutez-czepohar", "vitez", 0, "Vyhrát soutěž Národní pohár v zemi " + country},
        {"penize", "5000000", 1, "Do konce 1. sezóny navýšit konto klubu na 5,000,000€"},
        {"travnik", "4", 0, "Zvýšit kvalitu trávníku na úroveň 4"},
        {"vybaveni", "4", -3, "V 3. sezóně zvýšit kvalitu vybavení stadionu na úroveň 4"},
        {"kapacita", "12000", 0, "Postavit stadion s kapacitou alespoň 12000 míst"},
        {"hrac", "Jan ,Novák", 0, "Přivést hráče jménem Jan Novák"},
        {"tym", club.key.str(), 0, "Být trenérem klubu " + club.name.str()},
        {"tym", "cze", 4, "Do konce 4. sezóny být trenérem reprezentace země " + country},
        {"zeme", "CZE", 0, "Být trenérem libovolného klubu v zemi " + country},
    };
    TScenario s;
    // Goals are added in the order of the cases, so index i means the same entry in both lists;
    // goalText takes an index into the scenario, not a goal.
    for (const Case& c : cases) s.goals.push_back({c.kind, c.parameter, c.deadline, false});
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(goalText(w, test::sampleWorld(), s, i), cases[i].text)
            << cases[i].kind << " " << cases[i].parameter;
}

TEST(ScenarioGoals, JudgedAfterEveryPressUntilDoneOrFailed) {
    test::FixedClock clock;
    ScopedScriptedPort port;
    test::TempFolder user("user");
    World& w = startSample("zachrana");
    w.userFolder = user.folder();
    Ttym& team = w.leagueTeams[size_t(w.userTeamSlot)];
    ASSERT_EQ(w.currentLeague.name.str(), "Liga posledních šancí");
    EXPECT_EQ(team.money, 1500000);

    // Two goals on one day: two boxes; the league goals wait for the first stage to be completed.
    team.money = 6000000;
    team.pitch = 4;
    // Keeps the capacity goal open, so that money and pitch are the two goals met on this day.
    team.capacity = 0;
    port.boxes.clear();
    checkScenarioGoals(w);
    ASSERT_EQ(port.boxes.size(), 2u);
    EXPECT_EQ(port.boxes[0].text, "Cíl scénáře splněn: Navýšit konto klubu na 5,000,000€");
    EXPECT_EQ(port.boxes[1].text, "Cíl scénáře splněn: Zvýšit kvalitu trávníku na úroveň 4");
    EXPECT_FALSE(continueHiddenByScenario(w));

    // The goal of season 2 is not judged in season 1.
    w.leagueCup->data.stages[0].completed = true;
    // Eighth place fits both league goals, "12th or better" and "exactly 8th". Just the first may
    // be marked now, since the second is bound to season 2 and seasonIndex is still 0; hence the
    // single box.
    team.position = 8;
    port.boxes.clear();
    checkScenarioGoals(w);
    EXPECT_FALSE(w.scenario.goals[1].done);
    EXPECT_TRUE(w.scenario.goals[0].done);  // 12th or better
    EXPECT_EQ(port.boxes.size(), 1u);

    // Everything else met: the completion ends the career and is written once.
    w.seasonIndex = 1;
    // seasonIndex counts from 0 and is used as an index into the seasons, so the second season
    // needs its own entry before the judge runs.
    w.seasons.resize(2);
    checkScenarioGoals(w);
    EXPECT_TRUE(w.scenario.goals[1].done);  // exactly 8th, in season 2
    // First place meets the goal to win the league. It no longer fits "exactly 8th", yet that goal
    // stays done: once marked, a goal is not taken back.
    team.position = 1;
    team.facilities = 4;
    team.capacity = 20000;
    // No cup is played in this test, so its goal is marked by hand; otherwise it would keep the
    // scenario from completing.
    for (TScenarioGoal& g : w.scenario.goals)
        if (g.kind == "soutez-czepohar") g.done = true;
    port.boxes.clear();
    checkScenarioGoals(w);
    // At least one box for a newly met goal and then the completion box, which has to be the last.
    ASSERT_GE(port.boxes.size(), 2u);
    EXPECT_TRUE(
        port.boxes.back().text.starts_with("Gratulujeme! Scénář Záchrana byl úspěšně dokončen. Tímto"));
    EXPECT_TRUE(allGoalsDone(w.scenario));
    EXPECT_EQ(readFinishedScenarios(user.path()), std::vector<std::string>{"zachrana"});
    EXPECT_TRUE(continueHiddenByScenario(w));
    w.scenario.continueAfter = true;
    EXPECT_FALSE(continueHiddenByScenario(w));

    // Completed again (an older save): the list is not written again.
    fs::remove(user / "scenare.kvr");
    // The account still holds 6,000,000, so the reopened money goal is met at once and the
    // scenario completes a second time. The list file was deleted just before, so it would
    // reappear if it were written again.
    w.scenario.goals[3].done = false;
    checkScenarioGoals(w);
    EXPECT_FALSE(fs::exists(user / "scenare.kvr"));
}

TEST(ScenarioGoals, FailureHidesContinueAndPlayersMatchInEveryForm) {
    test::FixedClock clock;
    ScopedScriptedPort port;
    World& w = startSample("zachrana");
    Ttym& team = w.leagueTeams[size_t(w.userTeamSlot)];
    // The money goal is far out of reach and due by the end of season 1. It keeps the scenario
    // from completing in the first half and makes it fail in the second.
    w.scenario.goals = {{"hrac", "", 0, false}, {"penize", "999999999999", 1, false}};
    const std::string stored = team.players[3].name.str();
    ASSERT_NE(stored.find('*'), std::string::npos);
    const std::string plain = stored.substr(0, stored.find('*'));
    // A stored name carries more after a '*'. The goal may give the whole stored form, the part
    // before the '*', or the name as shown on screen, and each has to find the same player.
    for (const std::string& name : {stored, plain, playerDisplayName(plain)}) {
        // A fresh goal each time round, because a done mark left from the previous name would let
        // this one pass untested.
        w.scenario.goals[0] = {"hrac", name, 0, false};
        team.players[3].value = 1000;
        team.players[3].loanMatches = 0;
        checkScenarioGoals(w);
        EXPECT_TRUE(w.scenario.goals[0].done) << name;
    }
    w.scenario.goals[0].done = false;
    // A player with loan matches left does not count as brought in, although his name still fits.
    // The done mark was cleared above so that the judge has to decide anew.
    team.players[3].loanMatches = 2;
    checkScenarioGoals(w);
    EXPECT_FALSE(w.scenario.goals[0].done);

    // The last day of season 1 passes the deadline of the money goal.
    w.dayIndex = int32_t(w.calendar.size()) - 1;
    ASSERT_EQ(w.calendar.back().code.str(), "k");
    port.boxes.clear();
    checkScenarioGoals(w);
    ASSERT_FALSE(port.boxes.empty());
    EXPECT_TRUE(port.boxes.back().text.starts_with("Bohužel se scénář Záchrana nepodařilo splnit včas"));
    EXPECT_TRUE(continueHiddenByScenario(w));
}

TEST(ScenarioGoals, ASavedScenarioIsJudgedOnAfterTheLoad) {
    test::FixedClock clock;
    ScopedScriptedPort port;
    World& w = startSample("zachrana");
    // The money would meet a goal, but the judge is not called before the save. The goal is
    // therefore saved open, and the box at the end can only come from judging the loaded world.
    w.leagueTeams[size_t(w.userTeamSlot)].money = 6000000;
    TokenWriter out;
    writeSavedGame(w, out);
    const ProgramFolders saved = programFolders();
    programFolders().programFolder = test::sampleWorld().string() + "/";
    std::unique_ptr<World> loaded;
    try {
        loaded = readSavedGameWorld(out.bytes(), "test.svc", w);
    } catch (...) {
        // The global program folder is restored before the exception goes on, so a failed load
        // does not leave later tests reading from the sample folder.
        programFolders() = saved;
        throw;
    }
    programFolders() = saved;
    ASSERT_TRUE(loaded->scenarioMode);
    EXPECT_EQ(loaded->scenario.title, "Záchrana");
    EXPECT_EQ(loaded->scenario.goals.size(), w.scenario.goals.size());
    // The references w and again stand for different worlds: comparisons with the game before the
    // save have to come before this line, and everything after it goes through again.
    replaceWorld(std::move(loaded));
    World& again = world();
    port.boxes.clear();
    checkScenarioGoals(again);
    ASSERT_FALSE(port.boxes.empty());
    EXPECT_EQ(port.boxes[0].text, "Cíl scénáře splněn: Navýšit konto klubu na 5,000,000€");
}

TEST(ScenarioGoals, LeagueAndCupResults) {
    test::FixedClock clock;
    ScopedScriptedPort port;
    World& w = startSample("zachrana");
    Ttym& team = w.leagueTeams[size_t(w.userTeamSlot)];
    team.position = 3;
    EXPECT_FALSE(competitionGoalMet(w, "3", "cze1"));  // the season is not over
    w.leagueCup->data.stages[0].completed = true;
    struct Case {
        const char* p;
        bool met;
    };
    // With the team third and the league stage completed: "3" is met and "2" is not; "-3" is met
    // as the exact place, while "-4" is not although third is better. "vitez" needs first place,
    // and "x" is no place at all, which counts as not met rather than as an error.
    for (const Case c :
         {Case{"3", true}, {"2", false}, {"-3", true}, {"-4", false}, {"vitez", false}, {"x", false}})
        EXPECT_EQ(competitionGoalMet(w, c.p, "cze1"), c.met) << c.p;
    team.position = 1;
    EXPECT_TRUE(competitionGoalMet(w, "VITEZ", "cze1"));

    // The national cup: by its stage ids as the user gets on.
    const int32_t e = seasonCupEntryIndex(w, "n", w.seasonIndex);
    ASSERT_GE(e, 0);
    TSeasonCupEntry& entry = w.seasons[size_t(w.seasonIndex)].cups[size_t(e)];
    entry.targetSet = true;
    const auto& stages = w.nationalCup->info.stages;
    // Guards the subtraction below, which would wrap around for a shorter list.
    ASSERT_GE(stages.size(), 2u);
    // Stages count from 0, so this is the last but one. With five stages the user has reached
    // stage 3 while the final is stage 4: "2finale" is met and "finale" is not.
    entry.reached = int8_t(stages.size() - 2);
    EXPECT_TRUE(competitionGoalMet(w, "2finale", "czepohar"));
    EXPECT_FALSE(competitionGoalMet(w, "finale", "czepohar"));
    EXPECT_FALSE(competitionGoalMet(w, "vitez", "czepohar"));
    // Winning is read from the cup's winner, not from the stage reached: reached stays the same
    // here, and "vitez" is now met.
    w.nationalCup->data.winner = team.id;
    EXPECT_TRUE(competitionGoalMet(w, "vitez", "czepohar"));
    // Without targetSet the reached stage does not count, even though its value still lies far
    // enough for "2finale".
    entry.targetSet = false;
    EXPECT_FALSE(competitionGoalMet(w, "2finale", "czepohar"));
    EXPECT_FALSE(competitionGoalMet(w, "vitez", "xyz"));
}

// A scenario without goals has nothing to complete: the judge shows no box and adds nothing to the
// finished list, no mark is due and the career goes on. One with goals is completed once all are.
TEST(ScenarioGoals, AScenarioWithoutGoalsIsNeverCompleted) {
    test::FixedClock clock;
    ScopedScriptedPort port;
    World& w = startSample("zachrana");
    // Emptied so that a name found there later can only have been added by the judge. With
    // continueAfter off, continue is hidden exactly when the scenario is completed, which lets
    // both be compared with the same flag.
    w.finishedScenarios.clear();
    w.scenario.continueAfter = false;
    const struct {
        const char* what;
        std::vector<TScenarioGoal> goals;
        bool completed;
    } cases[] = {
        {"no goals", {}, false},
        {"a goal open", {{"penize", "999999999999", 0, false}}, false},
        {"every goal done", {{"penize", "1", 0, true}, {"hrac", "x", 0, true}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        w.scenario.goals = c.goals;
        port.boxes.clear();
        EXPECT_EQ(scenarioCompleted(w.scenario), c.completed);
        EXPECT_EQ(continueHiddenByScenario(w), c.completed);
        // The remaining checks expect silence from the judge, so they apply just to the cases that
        // are not completed.
        if (c.completed) continue;
        checkScenarioGoals(w);
        EXPECT_TRUE(port.boxes.empty());
        EXPECT_TRUE(w.finishedScenarios.empty());
        EXPECT_FALSE(continueHiddenByScenario(w));
    }
}

}  // namespace
}  // namespace kvr

namespace kvr {
namespace {

// A page holds 12 tiles, and up to 12 there is nothing to turn, so no captions at all. With 25
// tiles the pages are "1 - 12", "13 - 24" and "25"; a last page of one tile shows its single
// number instead of a range.
TEST(ScenarioListPages, APagerOnlyPastTwelveTiles) {
    EXPECT_TRUE(scenarioPageCaptions(0).empty());
    EXPECT_TRUE(scenarioPageCaptions(12).empty());
    EXPECT_EQ(scenarioPageCaptions(13), (std::vector<std::string>{"1 - 12", "13"}));
    EXPECT_EQ(scenarioPageCaptions(25), (std::vector<std::string>{"1 - 12", "13 - 24", "25"}));
    struct Case {
        int k, x, y;
    };
    // Four tiles to a row, 313 apart across and 193 down, from (30, 90). Tile 4 begins the second
    // row at y 283; tile 11 is column 3 of row 2, so x = 30 + 3 * 313 = 969 and y = 90 + 2 * 193 =
    // 476.
    for (const Case c : {Case{0, 30, 90}, {3, 969, 90}, {4, 30, 283}, {11, 969, 476}}) {
        EXPECT_EQ(scenarioTilePlace(c.k).x, c.x) << c.k;
        EXPECT_EQ(scenarioTilePlace(c.k).y, c.y) << c.k;
    }
}

TEST(ScenarioListPages, AFolderThatCannotBeReadIsLeftOut) {
    test::loadWorld();
    World& w = world();
    test::TempFolder root("scenlist");
    fs::create_directories(root / "rozbity");
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the tiles are read. This folder has a file that makes no sense, and the next has
    // none; neither may stop the listing or appear in it.
    std::ofstream(root / "rozbity" / "info.kvr") << "nesmysl";
    fs::create_directories(root / "prazdny");
    // Points the loaded world at the temporary folder, so the tiles come from these two folders
    // and not from the samples.
    w.scenarioFolder = root.folder();
    EXPECT_TRUE(scenarioTiles(w).empty());
}

}  // namespace
}  // namespace kvr
