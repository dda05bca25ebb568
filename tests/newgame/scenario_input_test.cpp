// Scenario folders are outside input: folders made by hand from a sample scenario, each value kind at
// and beyond its bound, special files and links. Every one is refused before the world changes, with
// one message naming the folder, the file and the item, or it starts a career that plays, saves and
// loads.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <fstream>
#include <functional>

#include "mainscreen/saved_game.h"
#include "newgame/scenario_list.h"
#include "newgame/scenario_start.h"
#include "season/headless_run.h"
#include "season/new_game.h"
#include "season/season_fixtures.h"
#include "support/error_text.h"
#include "support/temp_folder.h"
#include "world/io/list_file.h"
#include "world/io/team_file.h"
#include "world/io/token_stream.h"
#include "world/lookups.h"
#include "world/program_folders.h"
#include "world/scenario.h"
#include "world/scenario_files.h"
#include "world/scripted_ui_port.h"
#include "world/team_checks.h"
#include "world/team_store.h"

namespace kvr {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBase = "zachrana";  // starts at once with its club
constexpr int32_t kDaysPlayed = 5;

void writeList(const fs::path& path, const std::vector<std::string>& items) {
    ArrayList list;
    for (const std::string& i : items) list.add(i);
    writeStringListFile(list, path);
}

void appendList(const fs::path& path, const std::vector<std::string>& more) {
    TokenReader in = TokenReader::fromFile(path);
    std::vector<std::string> items = readStringList(in).items();
    items.insert(items.end(), more.begin(), more.end());
    writeList(path, items);
}

// What a case is given: the copied scenario's folder, the root beside it, a folder outside the root,
// and the running world (the sample world, no game yet).
struct Folder {
    fs::path dir;
    fs::path root;
    fs::path outside;
    World& w;
    std::string club;  // the club the scenario starts with
};

// The club's stored team, changed and written as the scenario's team file of that club.
void writeClub(const Folder& f, const std::function<void(Ttym&)>& change) {
    Ttym team = f.w.teamStore.at(f.club)->team();
    change(team);
    fs::create_directories(f.dir / "tymy");
    writeBytesToFile(f.dir / "tymy" / (f.club + ".tym"),
                     encodeTeamFile(team, TeamFileVersion::numbered(), f.w.baseYear));
}

void change(const Folder& f, const std::string& kind, const std::string& key, const std::string& value) {
    appendList(f.dir / "zmeny.kvr", {kind, key, value});
}

void goal(const Folder& f, const std::string& kind, const std::string& parameter,
          const std::string& deadline) {
    appendList(f.dir / "cile.kvr", {kind, parameter, deadline});
}

void config(const Folder& f, const std::string& key, const std::string& value) {
    appendList(f.dir / "config.kvr", {key, value});
}

void bigFile(const fs::path& path, uintmax_t size) {
    std::ofstream(path, std::ios::binary | std::ios::app).flush();
    fs::resize_file(path, size);  // sparse: no disk is spent
}

struct Case {
    const char* name;
    std::function<void(const Folder&)> make;
    // A part of the refusal, which names the folder too; empty: the scenario starts and plays.
    std::string message;
    std::string file = "";  // the file the refusal names, when it names one
    std::string folder = kBase;
};

std::vector<Case> cases() {
    const std::string bottom = std::to_string(INT32_MIN);
    return {
        // A team file of the scenario: the values the load holds a team to.
        {"capacityAtItsBound",
         [](const Folder& f) { writeClub(f, [](Ttym& t) { t.capacity = kTeamCapacityLimit; }); }, ""},
        {"capacityAbove",
         [](const Folder& f) { writeClub(f, [](Ttym& t) { t.capacity = kTeamCapacityLimit + 1; }); },
         "má kapacitu 1000001 mimo 0..1000000", "tymy/"},
        {"capacityNegative", [](const Folder& f) { writeClub(f, [](Ttym& t) { t.capacity = -1; }); },
         "má kapacitu -1", "tymy/"},
        {"skillsAtTheirBounds",
         [](const Folder& f) { writeClub(f, [](Ttym& t) { t.players[1].fs = 50, t.players[1].ts = 0; }); },
         ""},
        {"skillAbove", [](const Folder& f) { writeClub(f, [](Ttym& t) { t.players[2].ts = 51; }); },
         "má dovednost 51 mimo 0..50", "tymy/"},
        {"skillNegative", [](const Folder& f) { writeClub(f, [](Ttym& t) { t.players[2].fs = -1; }); },
         "má dovednost -1", "tymy/"},
        {"unknownCountry", [](const Folder& f) { writeClub(f, [](Ttym& t) { t.country = "XYZ"; }); },
         "má zemi 'XYZ'", "tymy/"},
        {"unknownNationality",
         [](const Folder& f) { writeClub(f, [](Ttym& t) { t.players[3].nation = "QQQ"; }); },
         "má národnost 'QQQ'", "tymy/"},
        {"unknownPosition",
         [](const Folder& f) { writeClub(f, [](Ttym& t) { t.players[3].position = "X"; }); }, "má pozici 'X'",
         "tymy/"},
        {"controlCharacterInTheTeamsName",
         [](const Folder& f) { writeClub(f, [](Ttym& t) { t.name = "Nový\x07klub"; }); }, "U+0007", "tymy/"},
        {"controlCharacterInAPlayersName",
         [](const Folder& f) {
             writeClub(f, [](Ttym& t) {
                 t.players[4].name =
                     "Jan ,Nov\x1b"
                     "ák";
             });
         },
         "U+001B", "tymy/"},
        {"accentedNames",
         [](const Folder& f) {
             writeClub(f, [](Ttym& t) { t.name = "Žluťoučký kůň", t.players[4].name = "Ťěžký ,Ďáblík"; });
         },
         ""},
        {"brokenTeamFile",
         [](const Folder& f) {
             fs::create_directories(f.dir / "tymy");
             std::ofstream(f.dir / "tymy" / (f.club + ".tym")) << "nesmysl";
         },
         "je zkrácený", "tymy/"},
        // Changes, as the set-up uses them.
        {"changesAtTheirBounds",
         [](const Folder& f) {
             change(f, "narkapacita", "cze", std::to_string(kTeamCapacityLimit));
             change(f, "obyvatel", "cze", std::to_string(INT32_MAX));
             change(f, "penize", f.club, std::to_string(INT32_MIN));
             change(f, "target", f.club, "50");
             change(f, "travnik", f.club, "10");
             change(f, "vybaveni", f.club, "1");
         },
         ""},
        {"nationalCapacityAbove", [](const Folder& f) { change(f, "narkapacita", "cze", "1000001"); },
         "kapacita musí být číslo 0 až 1000000", "zmeny.kvr"},
        {"nationalCapacityPast32Bits", [](const Folder& f) { change(f, "narkapacita", "cze", "4294967296"); },
         "kapacita musí být číslo", "zmeny.kvr"},
        {"moneyPast32Bits", [](const Folder& f) { change(f, "penize", f.club, "2147483648"); },
         "částka musí být číslo -2147483648 až 2147483647", "zmeny.kvr"},
        {"strengthWhoseTimes22Overflows", [](const Folder& f) { change(f, "target", f.club, "1e300"); },
         "síla musí být číslo 0 až 50", "zmeny.kvr"},
        {"strengthAbove", [](const Folder& f) { change(f, "target", f.club, "50.5"); }, "síla musí být číslo",
         "zmeny.kvr"},
        {"pitchAbove", [](const Folder& f) { change(f, "travnik", f.club, "11"); },
         "úroveň musí být číslo 1 až 10", "zmeny.kvr"},
        {"facilitiesZero", [](const Folder& f) { change(f, "vybaveni", f.club, "0"); },
         "úroveň musí být číslo", "zmeny.kvr"},
        // Goals and settings.
        {"goalsAtTheirBounds",
         [](const Folder& f) {
             writeList(f.dir / "cile.kvr", {});
             for (size_t i = 0; i + 2 < kMaxScenarioGoals; ++i) goal(f, "penize", "999999999999", "127");
             goal(f, "soutez-cze1", "-1", "-100");
             goal(f, "kapacita", std::to_string(kTeamCapacityLimit), "0");
             config(f, "misto", std::to_string(kMaxGoalPlace));
         },
         ""},
        {"tooManyGoals",
         [](const Folder& f) {
             writeList(f.dir / "cile.kvr", {});
             for (size_t i = 0; i <= kMaxScenarioGoals; ++i) goal(f, "penize", "1", "0");
         },
         "má 51 cílů, nejvýše 50", "cile.kvr"},
        {"tooManyChanges",
         [](const Folder& f) {
             std::vector<std::string> items;
             for (size_t i = 0; i <= kMaxScenarioChanges; ++i)
                 items.insert(items.end(), {"mesto", "cze", "M"});
             writeList(f.dir / "zmeny.kvr", items);
         },
         "má 1001 změn, nejvýše 1000", "zmeny.kvr"},
        {"deadlineAbove", [](const Folder& f) { goal(f, "penize", "1", "128"); },
         "termín musí být číslo -100 až 127", "cile.kvr"},
        {"deadlineOf32BitMinimum", [bottom](const Folder& f) { goal(f, "penize", "1", bottom); }, "termín",
         "cile.kvr"},
        {"placeWhoseNegationOverflows",
         [](const Folder& f) { goal(f, "soutez-cze1", "--9223372036854775808", "0"); },
         "umístění musí být číslo 1 až 24", "cile.kvr"},
        {"placeBeyondTheLeague",
         [](const Folder& f) {
             const int32_t clubs = f.w.leagues[size_t(leagueIndexByCode("cze1"))].clubCount;
             goal(f, "soutez-cze1", "-" + std::to_string(clubs + 1), "1");
         },
         "umístění musí být číslo 1 až", "cile.kvr"},
        {"pitchGoalAbove", [](const Folder& f) { goal(f, "travnik", "11", "0"); },
         "úroveň musí být číslo 1 až 10", "cile.kvr"},
        {"capacityGoalAbove", [](const Folder& f) { goal(f, "kapacita", "1000001", "0"); },
         "kapacita musí být číslo 0 až 1000000", "cile.kvr"},
        {"placeSettingAbove", [](const Folder& f) { config(f, "misto", "25"); },
         "místo musí být číslo 0 až 24", "config.kvr"},
        // Special files, sizes and links.
        {"fifoNamedLikeATeamFile",
         [](const Folder& f) {
             fs::create_directories(f.dir / "tymy");
             ASSERT_EQ(mkfifo((f.dir / "tymy" / "roura.tym").c_str(), 0600), 0);
         },
         "nejde o obyčejný soubor", "tymy/roura.tym"},
        {"linkToADevice",
         [](const Folder& f) {
             fs::create_directories(f.dir / "tymy");
             fs::create_symlink("/dev/zero", f.dir / "tymy" / "nula.tym");
         },
         "vede mimo složku scénářů", "tymy/nula.tym"},
        {"linkOutOfTheRoot",
         [](const Folder& f) {
             fs::create_directories(f.dir / "tymy");
             fs::create_symlink(f.outside, f.dir / "tymy" / "venku");
         },
         "vede mimo složku scénářů", "tymy/venku"},
        {"linkInsideTheRoot",
         [](const Folder& f) {
             fs::create_directories(f.root / "spolecne");
             writeBytesToFile(f.root / "spolecne" / "tym.kvr", "x");
             fs::create_symlink(f.root / "spolecne", f.dir / "spolecne");
         },
         ""},
        {"oversizedInfo", [](const Folder& f) { bigFile(f.dir / "info.kvr", kScenarioListFileLimit + 1); },
         "je příliš velký", "info.kvr"},
        {"oversizedTeamFile",
         [](const Folder& f) {
             writeClub(f, [](Ttym&) {});
             bigFile(f.dir / "tymy" / (f.club + ".tym"), kScenarioTeamFileLimit + 1);
         },
         "příliš velký", "tymy/"},
        {"oversizedPicture",
         [](const Folder& f) { bigFile(f.dir / "motiv.jpg", kScenarioPictureFileLimit + 1); }, "příliš velký",
         "motiv.jpg"},
        {"folderLinkedFromOutside",
         [](const Folder& f) {
             fs::rename(f.dir, f.outside / kBase);
             fs::create_directory_symlink(f.outside / kBase, f.dir);
         },
         "složka vede mimo složku scénářů"},
        {"folderNameWithAControlCharacter", [](const Folder&) {}, "Neplatný název složky scénáře", "",
         "zách\x01rana"},
        {"folderNameASaveCannotHold", [](const Folder&) {}, "Neplatný název složky scénáře", "",
         "zachrana\u263A"},
        {"tooManyTeamFiles",
         [](const Folder& f) {
             fs::create_directories(f.dir / "tymy");
             for (size_t i = 0; i <= kMaxScenarioTeamFiles; ++i)
                 std::ofstream(f.dir / "tymy" / ("t" + std::to_string(i) + ".tym"));
         },
         "složka tymy: má 1001 souborů týmů, nejvýše 1000"},
    };
}

class ScenarioInput : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = programFolders();
        programFolders().programFolder = test::sampleWorld().string() + "/";
    }
    void TearDown() override {
        programFolders() = saved_;
        resetWorld();
    }

    ProgramFolders saved_;
    test::TempFolder temp{"scenario_input"};
};

// The case's folder, made from a copy of the sample scenario inside a root of its own.
void makeFolder(World& w, const test::TempFolder& temp, const Case& c, const std::string& club) {
    const fs::path root = temp / "scenare" / c.name;
    fs::create_directories(root);
    fs::copy(fs::path(w.scenarioFolder) / kBase, root / c.folder, fs::copy_options::recursive);
    fs::create_directories(temp / "venku" / c.name);
    writeBytesToFile(temp / "venku" / c.name / "x.tym", "x");
    w.scenarioFolder = root.string() + "/";
    c.make({root / c.folder, root, temp / "venku" / c.name, w, club});
}

TEST_F(ScenarioInput, EachFolderIsRefusedBeforeTheWorldChangesOrPlaysSavesAndLoads) {
    test::FixedClock clock;
    ScopedScriptedPort port;
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        test::loadWorld();
        World& w = world();
        w.userFolder = (temp / "user").string() + "/";
        const std::string club = readScenarioFolder(w.scenarioFolder, kBase).teamKey.str();
        makeFolder(w, temp, c, club);
        const std::string& folder = c.folder;
        const std::string before = test::worldFingerprint(w);

        std::vector<Ttym> teams;
        TScenario s;
        const std::string error = test::errorText([&] {
            s = readScenarioFolder(w.scenarioFolder, folder);
            teams = checkScenarioStart(w, test::sampleWorld(), s);
        });
        if (!c.message.empty()) {
            EXPECT_NE(error.find(c.message), std::string::npos) << error;
            if (c.folder == kBase) {
                EXPECT_NE(error.find("Scénář " + folder), std::string::npos) << error;
            }
            EXPECT_NE(error.find(c.file), std::string::npos) << error;
            EXPECT_FALSE(w.scenarioMode);
            EXPECT_EQ(test::worldFingerprint(w), before);
            continue;
        }
        ASSERT_EQ(error, "(no error)");
        w.scenario = s;
        w.scenarioMode = true;
        applyScenario(w, w.scenario, std::move(teams));
        ASSERT_EQ(test::errorText([&] { setUpWorld(w, s.teamKey.str(), test::newGameOptions()); }),
                  "(no error)");
        HeadlessRunOptions run;
        run.maxDays = kDaysPlayed;
        runHeadless(w, run);
        ASSERT_GE(w.dayIndex, kDaysPlayed);
        TokenWriter out;
        ASSERT_EQ(test::errorText([&] { writeSavedGame(w, out); }), "(no error)");
        std::unique_ptr<World> loaded;
        ASSERT_EQ(test::errorText([&] { loaded = readSavedGameWorld(out.bytes(), "scenar.svc", w); }),
                  "(no error)");
        EXPECT_TRUE(loaded->scenarioMode);
        EXPECT_EQ(loaded->leagueTeams[size_t(loaded->userTeamSlot)].capacity,
                  w.leagueTeams[size_t(w.userTeamSlot)].capacity);
    }
}

// The list shows only what a tile needs and leaves out what it cannot show.
TEST_F(ScenarioInput, TheListLeavesOutFoldersItCannotShow) {
    test::loadWorld();
    World& w = world();
    const fs::path root = temp / "scenare";
    for (const char* name : {"dobry", "obrovsky", "odkaz"}) {
        fs::create_directories(root / name);
        writeList(root / name / "info.kvr", {std::string("Titul ") + name, "Autor", "příběh"});
    }
    // A file over its limit is never read, not even for its title.
    bigFile(root / "obrovsky" / "info.kvr", kScenarioListFileLimit + 1);
    fs::remove_all(root / "odkaz");
    fs::create_directories(temp / "jinde");
    writeList(temp / "jinde" / "info.kvr", {"Cizí"});
    fs::create_directory_symlink(temp / "jinde", root / "odkaz");
    ASSERT_EQ(mkfifo((root / "roura").c_str(), 0600), 0);
    w.scenarioFolder = root.string() + "/";
    const std::vector<ScenarioTile> tiles = scenarioTiles(w);
    ASSERT_EQ(tiles.size(), 1u);
    EXPECT_EQ(tiles[0].title, "Titul dobry");
    EXPECT_NE(test::errorText([&] { readScenarioFolder(root, "odkaz"); }).find("vede mimo složku scénářů"),
              std::string::npos);
}

}  // namespace
}  // namespace kvr
