/*
 * Checks the state that outlives a single screen: the activity code, the fields of a crash report,
 * the game id, and the choice and clearing of the program's folders. The activity code, the
 * report's source and the world are shared by the whole process, so tests that change them put
 * them back for those that follow. The folder tests work on real directories and links under a
 * temporary root, because clearing a folder must be shown to spare everything outside it.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "support/temp_folder.h"
#include "world/crash_report.h"
#include "world/frame_state.h"
#include "world/game_id.h"
#include "world/program_folders.h"
#include "world/world_state.h"

namespace fs = std::filesystem;

namespace kvr::test {

TEST(ActivityCode, KeepsFirstTenCharacters) {
    setActivityCode("S_HOST2a_long_text");
    EXPECT_EQ(activityCode(), "S_HOST2a_l");
    // Each of these accented letters takes two bytes in UTF-8, so the ten kept characters are 20
    // bytes. A cut after ten bytes would leave five letters.
    setActivityCode("ěščřžýáíéů+ž");  // characters, not bytes
    EXPECT_EQ(activityCode(), "ěščřžýáíéů");
    setActivityCode("");
    EXPECT_EQ(activityCode(), "");
}

// The order of the fields is part of the contract, and the later checks read them by index.
// Without a calendar or a scenario there are ten, and "round" and "scenar" are left out rather
// than sent empty.
TEST(CrashReport, FieldsInOrderWithoutGame) {
    CrashReportState s;
    s.dataDigest = "0123456789abcdef";
    const auto fields = crashReportFields(s);
    std::vector<std::string> names;
    for (const auto& f : fields) names.push_back(f.first);
    EXPECT_EQ(names, (std::vector<std::string>{"navesti", "sezona", "verze", "update", "load update", "hash",
                                               "liga", "tym", "seasonRound", "gdi"}));
    // The season index counts from 0 and is reported from 1.
    EXPECT_EQ(fields[1].second, "1");
    EXPECT_EQ(fields[2].second, "1.0");
    // Only the first ten characters of the digest are reported. The dots are added even to a short
    // one, so "abc" becomes "abc..." in the next test.
    EXPECT_EQ(fields[5].second, "0123456789...");
    EXPECT_EQ(fields[9].second, "0");
}

TEST(CrashReport, RoundScenarioAndUnofficialMark) {
    CrashReportState s;
    s.activityCode = "BYZ_2";
    s.gameDataLabel = "Sezona 1 (neoficiální)";
    s.seasonIndex = 4;
    s.dayIndex = 17;
    s.hasCalendar = true;
    s.roundCaption = "5. kolo";
    s.scenarioMode = true;
    s.scenarioTitle = "Záchrana";
    s.dataDigest = "abc";
    const auto fields = crashReportFields(s);
    // An ASSERT, since the checks below index up to fields[11] and would read past the end of a
    // shorter list.
    ASSERT_EQ(fields.size(), 12u);
    // The "X" is added to the activity code because the data label carries the unofficial mark.
    EXPECT_EQ(fields[0], (CrashReportField{"navesti", "BYZ_2X"}));
    EXPECT_EQ(fields[1].second, "5");
    EXPECT_EQ(fields[5].second, "abc...");
    // The day index is reported as it is, 17 for 17, unlike the season, which is raised by one.
    EXPECT_EQ(fields[8], (CrashReportField{"seasonRound", "17"}));
    EXPECT_EQ(fields[9], (CrashReportField{"round", "5. kolo"}));
    EXPECT_EQ(fields[10].first, "gdi");
    EXPECT_EQ(fields[11], (CrashReportField{"scenar", "Záchrana"}));
}

// The source below leaves the activity code unset, so finding "INFO_K" in the result shows that
// currentCrashReportState fills it in itself.
TEST(CrashReport, CurrentStateCarriesActivityCode) {
    setActivityCode("INFO_K");
    setCrashReportStateSource([] {
        CrashReportState s;
        s.teamName = "FC Test";
        return s;
    });
    const CrashReportState s = currentCrashReportState();
    EXPECT_EQ(s.activityCode, "INFO_K");
    EXPECT_EQ(s.teamName, "FC Test");
    // Passing nullptr brings back the default source, which reads the world. Otherwise later tests
    // would still see "FC Test".
    setCrashReportStateSource(nullptr);
    setActivityCode("");
    EXPECT_EQ(currentCrashReportState().teamName, "");
}

TEST(GameId, FnvOfKnownTexts) {
    EXPECT_EQ(fnv1a32(""), 2166136261u);
    // For one byte the hash is (2166136261 ^ 0x61) * 16777619, wrapped to 32 bits, which is
    // 3826002220. The id is that number in decimal.
    EXPECT_EQ(gameIdFromText("a"), "3826002220");
    // The hash runs on the cp1250 code: "č" is one byte 0xE8.
    EXPECT_EQ(fnv1a32("č"), (2166136261u ^ 0xE8u) * 16777619u);
    const std::string id = newGameId();
    EXPECT_FALSE(id.empty());
    // A 32-bit number has at most ten decimal digits, the largest being 4294967295. Only the shape
    // of a new id is checked, as its value is not known beforehand.
    EXPECT_LE(id.size(), 10u);
    EXPECT_EQ(id.find_first_not_of("0123456789"), std::string::npos);
}

// The first argument is the program's own name and is skipped, so a program called "-portable"
// does not turn the mode on. The switch may stand at any later position.
TEST(ProgramFolders, PortableSwitchIsExactAndCaseSensitive) {
    const char* plain[] = {"kelvora"};
    const char* upper[] = {"kelvora", "-Portable", "--portable"};
    const char* later[] = {"kelvora", "x", "-portable"};
    const char* asProgram[] = {"-portable"};
    EXPECT_FALSE(hasPortableSwitch(1, plain));
    EXPECT_FALSE(hasPortableSwitch(3, upper));
    EXPECT_TRUE(hasPortableSwitch(3, later));
    EXPECT_FALSE(hasPortableSwitch(1, asProgram));
}

class TempFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(root / "prog");
        fs::create_directories(root / "docs");
        fs::create_directories(root / "systmp");
    }
    TempFolder temp_{"folders"};
    // Must stay below temp_: members are initialised in the order they are declared, and this one
    // reads temp_.path().
    const std::filesystem::path root = temp_.path();
};

TEST_F(TempFolderTest, ChooseFoldersBothModes) {
    const ProgramFolders normal =
        chooseFolders((root / "prog").string(), (root / "docs").string(), (root / "systmp").string(), false);
    EXPECT_EQ(normal.userFolder, (root / "docs").string() + "/KVR/");
    EXPECT_EQ(normal.tempFolder, (root / "systmp").string() + "/KVR/");
    EXPECT_TRUE(fs::is_directory(normal.userFolder));
    EXPECT_FALSE(fs::exists(normal.tempFolder));  // made only when the credits need it

    // The program folder ends in a slash here and not above, and the expected paths hold no
    // doubled one.
    const ProgramFolders portable = chooseFolders((root / "prog").string() + "/", (root / "docs").string(),
                                                  (root / "systmp").string(), true);
    EXPECT_TRUE(portable.portableMode);
    EXPECT_EQ(portable.userFolder, (root / "prog").string() + "/user/");
    EXPECT_EQ(portable.tempFolder, (root / "prog").string() + "/user/temp/");
    EXPECT_TRUE(fs::is_directory(portable.userFolder));
    EXPECT_TRUE(portable.userFolderCreated);
    // The folder exists from the call before, so it is not reported as created again. The empty
    // arguments show that portable mode needs neither of the other two folders.
    EXPECT_FALSE(chooseFolders((root / "prog").string(), "", "", true).userFolderCreated);
}

TEST_F(TempFolderTest, EmptiesOnlyItsOwnFolder) {
    ProgramFolders f =
        chooseFolders((root / "prog").string(), (root / "docs").string(), (root / "systmp").string(), false);
    // A link inside points at a folder that must survive.
    fs::create_directories(root / "precious");
    std::ofstream(root / "precious" / "keep.txt") << "x";
    // chooseFolders does not create the temp folder, so the test builds its contents itself.
    fs::create_directories(fs::path(f.tempFolder) / "hist" / "deep");
    std::ofstream(fs::path(f.tempFolder) / "hist" / "a.html") << "x";
    // Clearing must remove the link itself and not follow it, or keep.txt would be deleted along
    // with it.
    fs::create_directory_symlink(root / "precious", fs::path(f.tempFolder) / "link");
    EXPECT_TRUE(emptyTempFolder(f));
    EXPECT_FALSE(fs::exists(f.tempFolder));
    EXPECT_TRUE(fs::exists(root / "precious" / "keep.txt"));
    EXPECT_TRUE(emptyTempFolder(f));  // nothing there: nothing to do
}

// Clearing deletes a whole tree, so a path must pass every condition: absolute, inside the root,
// named as the program's folder and not a link. Each row breaks one of them and must be refused.
TEST_F(TempFolderTest, RefusesForeignPaths) {
    fs::create_directories(root / "systmp" / "other");
    fs::create_directories(root / "elsewhere" / "KVR");
    // This link has the right name in the right place, so comparing path texts alone would accept
    // it although it leads out of the root.
    fs::create_directory_symlink(root / "elsewhere" / "KVR", root / "systmp" / "KVR");
    const std::string sys = (root / "systmp").string() + "/";
    struct Case {
        const char* what;
        std::string temp;
    } cases[] = {
        {"empty path", ""},
        {"relative path", "systmp/KVR/"},
        {"not the program's name", sys + "other/"},
        {"outside the root", (root / "elsewhere" / "KVR").string() + "/"},
        {"climbs out of the root", sys + "other/../../elsewhere/KVR/"},
        {"a link to elsewhere", sys + "KVR/"},
        {"the root itself", sys},
    };
    for (const Case& c : cases) {
        ProgramFolders f;
        // The fields are set by hand, because chooseFolders would not produce such paths.
        f.tempFolder = c.temp;
        f.tempRoot = sys;
        EXPECT_FALSE(emptyTempFolder(f)) << c.what;
    }
    ProgramFolders noRoot;
    noRoot.tempFolder = sys + "KVR/";
    EXPECT_FALSE(emptyTempFolder(noRoot)) << "no root";
    // A false result is not enough; the folders the bad paths lead to must still be there.
    EXPECT_TRUE(fs::exists(root / "elsewhere" / "KVR"));
    EXPECT_TRUE(fs::exists(root / "systmp" / "other"));
}

// Runs without a source of its own, so it relies on the earlier test having put the default back.
TEST(CrashReport, DefaultSourceReadsTheWorld) {
    resetWorld();
    World& w = world();
    w.seasonIndex = 2;
    w.currentLeague.code = "CZE1";
    w.userTeamSlot = 3;
    w.leagueTeams[3].name = "SK Lipovec";
    // Five days make index 4 the last valid one, so the caption is read right at the calendar's
    // end before day 9 goes past it.
    w.calendar.resize(5);
    w.calendar[4].caption = "Finále";
    w.dayIndex = 4;
    CrashReportState s = currentCrashReportState();
    EXPECT_EQ(s.leagueCode, "CZE1");
    EXPECT_EQ(s.teamName, "SK Lipovec");
    EXPECT_TRUE(s.hasCalendar);
    EXPECT_EQ(s.roundCaption, "Finále");
    w.dayIndex = 9;  // past the calendar: no caption, no read past its end
    EXPECT_EQ(currentCrashReportState().roundCaption, "");
    resetWorld();
}

}  // namespace kvr::test
