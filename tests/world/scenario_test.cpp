// Scenario folders as the list and the start read them, the goals' deadlines and the list of
// finished scenarios.
#include "world/scenario.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/error_text.h"
#include "support/temp_folder.h"
#include "world/io/list_file.h"

namespace kvr {
namespace {

namespace fs = std::filesystem;

// The parent folder is created first because each scenario gets its own directory, which does not
// exist before the first write. Items keep their order, and the readers depend on it: they take
// values by position.
void writeList(const fs::path& path, const std::vector<std::string>& items) {
    ArrayList list;
    for (const auto& i : items) list.add(i);
    fs::create_directories(path.parent_path());
    writeStringListFile(list, path);
}

// Default contents of a valid scenario. The changes hold one full triple and two left-over items,
// the goals two full triples and one left-over. Tests that replace a single list still count on
// the others, for example on exactly one change from here.
struct ScenarioFiles {
    std::vector<std::string> info{"Titul", "Autor", "  první řádek ", "druhý"};
    std::vector<std::string> changes{"LIGA", "CZE1", "Nová liga", "neuplne", "x"};
    std::vector<std::string> config;
    std::vector<std::string> goals{"PENIZE", "1000", "3", "tym", "abc", "-2", "zbytek"};
};

// Writes the config even when it is empty. Writing the same name again replaces the previous
// contents, which the config test uses to run its cases in one folder.
void writeScenario(const fs::path& root, const std::string& name, const ScenarioFiles& f) {
    writeList(root / name / "info.kvr", f.info);
    writeList(root / name / "zmeny.kvr", f.changes);
    writeList(root / name / "config.kvr", f.config);
    writeList(root / name / "cile.kvr", f.goals);
}

TEST(ScenarioFolder, ReadsTextsChangesAndGoals) {
    test::TempFolder root("scen");
    writeScenario(root.path(), "a", {});
    const TScenario s = readScenarioFolder(root.path(), "a");
    EXPECT_EQ(s.folder, "a");
    EXPECT_EQ(s.title, "Titul");
    EXPECT_EQ(s.author, "Autor");
    // The expected text has each line trimmed and followed by one space, the last line too, so the
    // trailing blank belongs to the result.
    EXPECT_EQ(storyText(s), "první řádek druhý ");
    ASSERT_EQ(s.changes.size(), 1u);  // the incomplete triple is left out
    // Kind and key come back in lower case, while the value keeps its capitals because it is text
    // to show.
    EXPECT_EQ(s.changes[0].kind, "liga");
    EXPECT_EQ(s.changes[0].key, "cze1");
    EXPECT_EQ(s.changes[0].value, "Nová liga");
    ASSERT_EQ(s.goals.size(), 2u);
    EXPECT_EQ(s.goals[0].kind, "penize");
    EXPECT_EQ(s.goals[0].deadline, 3);
    EXPECT_EQ(s.goals[1].deadline, -2);
    EXPECT_FALSE(s.goals[1].done);
}

// A flag missing from the config stays true. A flag that is present is true for "ano" in either
// case and false for other values, such as "yes" or an empty item.
TEST(ScenarioFolder, ConfigDefaultsFlagsAndTheLaterPair) {
    struct Case {
        std::vector<std::string> config;
        bool continueAfter, jobChanges, abroad;
        int32_t place;
        std::string team;
    };
    // In the third case "Prestupy" with a capital does not count as the key, so the earlier "yes"
    // leaves jobChanges false. In the fourth the later pairs win, giving 2 and "def", and the last
    // "misto" has no value and is ignored.
    const Case cases[] = {
        {{}, true, true, true, 0, ""},
        {{"prestupy", "ANO", "zahranici", "ne", "pokracovani", "Ano"}, true, true, false, 0, ""},
        {{"prestupy", "yes", "pokracovani", "", "Prestupy", "ano"}, false, false, true, 0, ""},
        {{"misto", "4", "tym", "abc", "misto", "2", "tym", "def", "misto"}, true, true, true, 2, "def"},
    };
    test::TempFolder root("scen");
    for (const Case& c : cases) {
        ScenarioFiles f;
        f.config = c.config;
        writeScenario(root.path(), "a", f);
        const TScenario s = readScenarioFolder(root.path(), "a");
        EXPECT_EQ(s.continueAfter, c.continueAfter);
        EXPECT_EQ(s.jobChanges, c.jobChanges);
        EXPECT_EQ(s.abroad, c.abroad);
        EXPECT_EQ(s.userTeamPlace, c.place);
        EXPECT_EQ(s.teamKey.str(), c.team);
    }
}

TEST(ScenarioFolder, OffersFromTheConfigBecomeChanges) {
    test::TempFolder root("scen");
    ScenarioFiles f;
    f.config = {"nabidka", "ABC1", "nabidka", "svk"};
    writeScenario(root.path(), "a", f);
    const TScenario s = readScenarioFolder(root.path(), "a");
    // One change from the default file plus two offers. The offers follow it, keep the case of
    // their key and have an empty value.
    ASSERT_EQ(s.changes.size(), 3u);
    EXPECT_EQ(s.changes[1].kind, "nabidka");
    EXPECT_EQ(s.changes[1].key, "ABC1");
    EXPECT_EQ(s.changes[2].value, "");
}

TEST(ScenarioFolder, BadFoldersGiveOneClearError) {
    test::TempFolder root("scen");
    writeScenario(root.path(), "dobry", {});
    ScenarioFiles badDeadline;
    // The reported item number counts from zero within the file: "brzy" is the third item and is
    // named as 2.
    badDeadline.goals = {"penize", "5", "brzy"};
    writeScenario(root.path(), "termin", badDeadline);
    ScenarioFiles badPlace;
    badPlace.config = {"misto", "prvni"};
    writeScenario(root.path(), "misto", badPlace);
    writeScenario(root.path(), "bezcilu", {});
    fs::remove(root / "bezcilu" / "cile.kvr");

    EXPECT_EQ(test::errorText([&] { readScenarioFolder(root.path(), "termin"); }),
              "Scénář termin, soubor cile.kvr, položka 2: 'brzy' není celé číslo");
    EXPECT_EQ(test::errorText([&] { readScenarioFolder(root.path(), "misto"); }),
              "Scénář misto, soubor config.kvr, položka 1: 'prvni' není celé číslo");
    EXPECT_TRUE(test::errorText([&] {
                    readScenarioFolder(root.path(), "bezcilu");
                }).starts_with("Scénář bezcilu, soubor cile.kvr: "));
    // The folder "x" is never created, yet the message is about the name, so the name is checked
    // before the disk is read.
    for (const std::string name : {"..", "../dobry", "a/b", "", "."})
        EXPECT_EQ(test::errorText([&] { readScenarioFolder(root.path() / "x", name); }),
                  "Neplatný název složky scénáře: '" + name + "'")
            << name;
}

// A positive deadline is reached on the last day of that season and stays reached. A negative one
// holds from that day until the last day of the following season. Zero is never reached.
TEST(ScenarioDeadlines, CountSeasonsFromOneAndTheLastDay) {
    World w;
    w.calendar.resize(3);
    w.calendar[2].code = "k";
    TScenario s;
    s.goals = {{"penize", "1", 3, false}, {"penize", "1", -3, false}, {"penize", "1", 0, false}};
    struct Case {
        int32_t season, day;
        bool by3, during3;
    };
    // Season indices start at 0, so deadline 3 means index 2, and day 2 is the last of the three
    // calendar days. Goal -3 therefore switches on at 2/2 and off again at 3/2.
    const Case cases[] = {{1, 1, false, false}, {1, 2, false, false}, {2, 1, false, false},
                          {2, 2, true, true},   {3, 0, true, true},   {3, 1, true, true},
                          {3, 2, true, false},  {5, 0, true, false}};
    for (const Case& c : cases) {
        w.seasonIndex = c.season;
        w.dayIndex = c.day;
        EXPECT_EQ(goalDeadlineReached(w, s, 0), c.by3) << c.season << "/" << c.day;
        EXPECT_EQ(goalDeadlineReached(w, s, 1), c.during3) << c.season << "/" << c.day;
        EXPECT_FALSE(goalDeadlineReached(w, s, 2));
        EXPECT_EQ(anyGoalFailed(w, s), c.by3 || c.during3);
    }
    // The world still stands at 5/0 from the last case, where goal 0 is past its deadline. Marking
    // it done is what stops it counting as failed.
    s.goals[0].done = s.goals[1].done = true;
    EXPECT_FALSE(anyGoalFailed(w, s));
    EXPECT_TRUE(goalDeadlineReached(w, s, 0));  // the done flag does not matter
    // The goal without a deadline can't fail, but it still has to be done.
    EXPECT_FALSE(allGoalsDone(s));
    s.goals[2].done = true;
    EXPECT_TRUE(allGoalsDone(s));
    // A scenario without goals counts as having all of them done.
    EXPECT_TRUE(allGoalsDone(TScenario{}));
}

TEST(FinishedScenarios, MissingFileIsEmptyAndTheListRoundTrips) {
    test::TempFolder user("user");
    EXPECT_TRUE(readFinishedScenarios(user.path()).empty());
    writeFinishedScenarios(user.path(), {"zachrana", "jiny_svet"});
    EXPECT_EQ(readFinishedScenarios(user.path()), (std::vector<std::string>{"zachrana", "jiny_svet"}));
    World w;
    w.finishedScenarios = {"zachrana"};
    EXPECT_TRUE(isScenarioFinished(w, "zachrana"));
    // Folder names are compared with their case.
    EXPECT_FALSE(isScenarioFinished(w, "Zachrana"));
}

TEST(ScenarioPictures, OnlyFilesThatExistInsideTheFolder) {
    test::TempFolder root("scen");
    World w;
    w.scenarioFolder = root.folder();
    TScenario s;
    s.folder = "a";
    fs::create_directories(root / "a");
    std::ofstream(root / "a" / "motiv.jpg") << "x";
    // The result is the content of the file, not its path.
    EXPECT_EQ(scenarioPicture(w, s), "x");
    EXPECT_FALSE(scenarioIcon(w, s));
    s.folder = "..";
    EXPECT_FALSE(scenarioPicture(w, s));
}

}  // namespace
}  // namespace kvr
