/*
 * Writes competition definitions to list files in a temporary directory, loads them back and
 * checks what survives, what is derived and what is refused. Club competitions and national ones
 * are two sets with different folder layouts, and the loader takes the set as an argument. A
 * typical test starts from a complete definition, changes it before writing or edits the written
 * files, then loads by id. The loader works with the global world, whose base year and season
 * decide the year of a recurring tournament, so the fixture resets it around each test. The rules
 * for a definition are also tested directly, without files.
 */
#include "competitions/definitions.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>

#include "competition_fixtures.h"
#include "core/error.h"
#include "support/grouped_numbers.h"
#include "world/io/list_file.h"

namespace kvr {
namespace {

namespace fs = std::filesystem;
using testing::expectSameDefinition;
using testing::quota;
using testing::stage;

// A tournament gets its first year after the given one: "wc" gives 2026 for 2024 but 2030 for
// 2026. A qualification lies one year before its tournament, so "qjeuro" follows "jeuro" 2025 and
// gives 2024, the given year itself. An id outside the cycle gives 0.
TEST(CupDefinitionYear, FollowsTheFourYearCycle) {
    struct Case {
        const char* id;
        int y2024, y2026;
    } cases[] = {{"euro", 2028, 2028}, {"jeuro", 2025, 2029}, {"wc", 2026, 2030},
                 {"ca", 2027, 2027},   {"qeuro", 2027, 2027}, {"qjeuro", 2024, 2028},
                 {"qeu", 2025, 2029},  {"qoc", 2025, 2029},   {"chl", 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(cupDefinitionYear(c.id, 2024), c.y2024) << c.id;
        EXPECT_EQ(cupDefinitionYear(c.id, 2026), c.y2026) << c.id;
    }
}

// A club competition with every feature the files carry.
TCupInfo clubCup() {
    TCupInfo c;
    c.id = "chl";
    c.name = "Liga mistrů";
    c.organiser = "uefa";
    c.holderKey = "klub";
    c.hostCountry = "CZE";
    // The team count of a stage is not set by these calls to be loaded later; it is the sum of its
    // quotas, here 4, then 2 + 1 + 5 = 8, then 2.
    c.stages = {
        stage("q1", "1. předkolo", 2, 0, {quota("liga", "5", 2), quota("liga", "cze", 2, 0, 0)}),
        stage("skupiny", "Skupiny", 6, 2,
              {quota("chl", "q1", 2), quota("chl", "vitez", 1), quota("pohar", "1", 5)}),
        stage("finale", "Finále", 1, 0, {quota("chl", "skupiny", 2, 1)}),
    };
    c.stages[0].money = {100000, 20000, 10000, 5000, 0};
    c.stages[1].money = {1000000, 300000, 150000, 0, 4000000};
    c.stages[1].sameCountryRule = true;
    c.stages[1].coeffBonus = "4";
    c.stages[1].coeffWin = "2";
    c.stages[1].coeffDraw = "1";
    c.stages[2].coeffWin = "0.5";
    // The main stage is an index into the stages, here the group stage, and -1 stands for none.
    c.mainStage = 1;
    // Each flag goes with its list of four values, one for each place in a group of four. A
    // definition without the values has to clear both.
    c.hasGroupCoeff = true;
    c.groupCoeff = {"1", "0.5", "0", "0"};
    c.hasGroupMoney = true;
    c.groupMoney = {800000, 400000, 0, 0};
    return c;
}

TCupInfo qualification() {
    TCupInfo c;
    c.id = "qeu";
    c.name = "Kvalifikace MS";
    c.organiser = "uefa";
    c.national = true;
    // Four single entries make one group of four, which plays two legs of three rounds. The fifth
    // row, "reprenahr", names a replacement and does not count as a team.
    c.stages = {stage("skupiny", "Skupiny", 6, 1,
                      {quota("repre", "aaa", 1), quota("repre", "aab", 1), quota("repre", "aac", 1),
                       quota("repre", "aad", 1), quota("reprenahr", "aae", 1)})};
    return c;
}

// Gives each test an empty directory and a world with base year 2024. The writer fills the folders
// below the root, and load reads them back through that root.
class Definitions : public ::testing::Test {
  protected:
    void SetUp() override {
        resetWorld();
        // The process id keeps test processes running at the same time out of each other's files.
        // Leftovers under the same name are removed first.
        root_ = fs::temp_directory_path() / ("kvr_defs_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        world().baseYear = 2024;
    }
    void TearDown() override {
        fs::remove_all(root_);
        resetWorld();
    }
    fs::path data() const { return root_ / "update" / "data"; }
    fs::path repre() const { return root_ / "update" / "repre"; }
    // Loads a definition into a record whose venues and home rule are already set. These two are
    // not part of the files, so the tests can check that the loader leaves them as the caller had
    // them.
    TCupInfo load(const std::string& id, const std::string& set) {
        TCupInfo info;
        info.hostVenues = {7, 8};
        info.homeRule = 2;
        loadCupDefinition(world(), root_, id, set, info);
        return info;
    }
    fs::path root_;
};

// Checks that both sets come back as written, and that the team counts and the year are worked out
// on loading.
TEST_F(Definitions, WriterAndLoaderRoundTripBothSets) {
    TCupInfo other = clubCup();
    other.id = "cli";
    other.organiser = "conmebol";  // no coefficient file for organisers other than "uefa"
    other.hasGroupCoeff = other.hasGroupMoney = false;
    other.groupCoeff.clear();
    other.groupMoney.clear();
    // Everything that would need a coefficient file is emptied, otherwise the loaded definition
    // could not equal the written one.
    for (TStage& s : other.stages) s.coeffBonus = s.coeffWin = s.coeffDraw = "";
    other.mainStage = -1;
    writeCupDefinitions(data(), {clubCup(), other});
    writeCupDefinitions(repre(), {qualification()});
    // A club competition has a folder of its own, while the files of national ones lie side by
    // side in one folder.
    EXPECT_TRUE(fs::exists(data() / "chl" / "chlstages.kvr"));
    EXPECT_TRUE(fs::exists(repre() / "qeustages.kvr"));
    EXPECT_EQ(cupDefinitionIds(root_, kClubCupSet), (std::vector<std::string>{"chl", "cli"}));

    const TCupInfo chl = load("chl", kClubCupSet);
    expectSameDefinition(chl, clubCup());
    EXPECT_EQ(chl.year, 0);
    EXPECT_EQ(chl.hostVenues, (TIntegerArray{7, 8}));  // the caller's
    EXPECT_EQ(chl.homeRule, 2);
    // The quotas of 2, 1 and 5 teams add up to 8.
    EXPECT_EQ(chl.stages[1].teamCount, 8);
    expectSameDefinition(load("cli", kClubCupSet), other);

    const TCupInfo qeu = load("qeu", kNationalCupSet);
    expectSameDefinition(qeu, qualification());
    EXPECT_EQ(qeu.stages[0].teamCount, 4);  // the replacement row adds nothing
    EXPECT_EQ(qeu.year, 2025);
    // The season moves the year from 2024 to 2026. The next "wc" after that is in 2030, so its
    // qualification falls in 2029.
    world().seasonIndex = 2;
    EXPECT_EQ(load("qeu", kNationalCupSet).year, 2029);
}

// Collects irregularities the loader passes over without an error: surplus items, rows without a
// stage, a file it does not need and an unknown main stage.
TEST_F(Definitions, FileEdgeCases) {
    TCupInfo c = clubCup();
    // Only the first stage stays, with its two quotas of two teams, so any effect of the added
    // items would show in the counts below.
    c.stages.resize(1);
    c.mainStage = 0;
    writeCupDefinitions(data(), {c});
    const fs::path dir = data() / "chl";
    // Reads a list file, lets the caller change its items and writes it back, so that a test can
    // produce contents the definition writer would not.
    auto rewrite = [&](const fs::path& file, const std::function<void(std::vector<std::string>&)>& change) {
        std::vector<std::string> items = readStringListFile(file).items();
        change(items);
        ArrayList list;
        for (const auto& i : items) list.add(i);
        writeStringListFile(list, file);
    };
    // A second, incomplete stage group; a quota row naming no stage; a coefficient file that a
    // one-stage competition never reads; a main stage naming nothing.
    rewrite(dir / "chlstages.kvr", [](auto& items) {
        for (int i = 0; i < 10; ++i) items.push_back("x");
    });
    rewrite(dir / "chlquotas.kvr", [](auto& items) {
        // Six items make one quota row. Its stage does not exist, so the 9 teams it names must not
        // reach any count: the stage keeps two quotas and four teams.
        for (const char* s : {"nikde", "liga", "1", "9", "0", "0"}) items.push_back(s);
    });
    writeStringListFile(ArrayList(), dir / "chlcoeff.kvr");
    // The fourth item of a competition's row names the main stage. A name that matches no stage
    // leaves the index at -1.
    rewrite(data() / "cups.kvr", [](auto& items) { items[3] = "nic"; });
    const TCupInfo info = load("chl", kClubCupSet);
    ASSERT_EQ(info.stages.size(), 1u);
    EXPECT_EQ(info.stages[0].quotas.size(), 2u);
    EXPECT_EQ(info.stages[0].teamCount, 4);
    EXPECT_EQ(info.stages[0].coeffWin, "");
    EXPECT_EQ(info.mainStage, -1);
}

TEST_F(Definitions, ANameIsReadWholeOrElided) {
    TCupInfo c = clubCup();
    c.name = "Kvalifikace mistrovství kontinentu";
    writeCupDefinitions(data(), {c});
    EXPECT_EQ(load("chl", kClubCupSet).name, "Kvalifikace mistrovství kontinentu");
    // Beyond the field's room the name ends with "…" where it was cut.
    std::vector<std::string> items = readStringListFile(data() / "cups.kvr").items();
    // The long name goes straight into the file, because the name field of a definition would
    // already cut it. It has 29 + 40 = 69 characters, and 59 of them are kept before the ellipsis,
    // which leaves 30 of the 40 letters.
    items[1] = "Mistrovství kontinentu klubů " + std::string(40, 'z');
    ArrayList list;
    for (const std::string& i : items) list.add(i);
    writeStringListFile(list, data() / "cups.kvr");
    const TCupInfo cut = load("chl", kClubCupSet);
    EXPECT_EQ(cut.name.length(), decltype(cut.name)::capacity);
    EXPECT_EQ(cut.name.str(), "Mistrovství kontinentu klubů " + std::string(30, 'z') + "…");
}

// Loads one faulty definition after another and expects an error whose text names the place and
// the cause. A row can spoil the definition before it is written, the files afterwards, or just
// ask for an unknown id.
TEST_F(Definitions, BrokenDefinitionsAreRefusedWithTheirMessage) {
    struct Case {
        const char* name;
        std::function<void(TCupInfo&)> define;        // changes the definition
        std::function<void(const fs::path&)> damage;  // or the written files
        const char* id;                               // the id asked for
        const char* message;
    };
    // These helpers are captured by reference in the table, so they must be declared before it and
    // live as long.
    auto items = [](const fs::path& file) { return readStringListFile(file).items(); };
    auto put = [](const fs::path& file, const std::vector<std::string>& v) {
        ArrayList list;
        for (const auto& i : v) list.add(i);
        writeStringListFile(list, file);
    };
    // For the group of five: 10 teams in 2 groups give 5 each, and an odd group needs 5 rounds a
    // leg because one team rests in each round. Six rounds are not a multiple of 5, so the stage
    // is refused. For the odd path: a single team on path 3 has no one to be paired with.
    const Case cases[] = {
        {"missing stage file",
         {},
         [](const fs::path& d) { fs::remove(d / "chl" / "chlstages.kvr"); },
         "chl",
         "update/data/chl/chlstages.kvr"},
        {"not a number",
         {},
         [&](const fs::path& d) {
             auto v = items(d / "chl" / "chlstages.kvr");
             // Index 3 is reported as item 4, since the message counts from 1.
             v[3] = "dva";
             put(d / "chl" / "chlstages.kvr", v);
         },
         "chl",
         "Položka 4 'dva' (počet kol) není celé číslo (soubor update/data/chl/chlstages.kvr)"},
        {"byte out of range",
         {},
         [&](const fs::path& d) {
             auto v = items(d / "chl" / "chlquotas.kvr");
             // The value lies one below the lowest allowed, -100, so it tests the edge of the
             // range.
             v[5] = "-101";
             put(d / "chl" / "chlquotas.kvr", v);
         },
         "chl",
         "Položka 6 '-101' (cesta) je mimo rozsah -100..127 (soubor update/data/chl/chlquotas.kvr)"},
        {"dot dot",
         {},
         [&](const fs::path& d) {
             // The list is replaced by a single row that does contain the requested id. The
             // refusal therefore comes from the name and not from a missing entry.
             put(d / "cups.kvr", {"..", "x", "uefa", "", "", ""});
         },
         "..",
         "Neplatný název v datech: '..'"},
        {"slash",
         {},
         [&](const fs::path& d) {
             put(d / "cups.kvr", {"a/b", "x", "uefa", "", "", ""});
         },
         "a/b",
         "Neplatný název v datech: 'a/b'"},
        {"odd knock-out path",
         [](TCupInfo& c) { c.stages[0].quotas.push_back(quota("liga", "7", 1, 0, 3)); },
         {},
         "chl",
         "Soutěž Liga mistrů, fáze 1. předkolo: cesta 3 má lichý počet týmů (1), dvojice nelze vylosovat"},
        {"five teams in six rounds",
         [](TCupInfo& c) { c.stages[1].quotas = {quota("liga", "1", 10)}; },
         {},
         "chl",
         "Soutěž Liga mistrů, fáze Skupiny: skupina o 5 týmech odehraje 5 kol, ale fáze má 6 kol"},
        {"three rounds of knock-out",
         [](TCupInfo& c) { c.stages[2].rounds = 3; },
         {},
         "chl",
         "Soutěž Liga mistrů, fáze Finále: vyřazovací fáze musí mít 1 nebo 2 kola, má 3 kola"},
        {"duplicate stage id",
         [](TCupInfo& c) { c.stages[2].id = "q1"; },
         {},
         "chl",
         "Soutěž Liga mistrů: fáze 'q1' je uvedena víckrát"},
        {"stage without rows",
         [](TCupInfo& c) { c.stages[2].quotas.clear(); },
         {},
         "chl",
         "Soutěž Liga mistrů, fáze Finále: do fáze nevstupuje žádný řádek kvót"},
        {"unknown id", {}, {}, "xyz", "Soutěž xyz v souboru update/data/cups.kvr není"},
        // One limit for a stage's texts and a group place's: a stage's text is held to it whole,
        // before its field of three characters would cut it to "100".
        {"stage coefficient past the limit",
         {},
         [&](const fs::path& d) {
             auto v = items(d / "chl" / "chlcoeff.kvr");
             // The file has six items for each stage, so this is the third item of the second
             // stage, and the message names that stage.
             v[6 + 2] = "1000.001";
             put(d / "chl" / "chlcoeff.kvr", v);
         },
         "chl",
         "Soutěž Liga mistrů, fáze Skupiny: koeficient '1000.001' je mimo 0..1,000 (soubor "
         "update/data/chl/chlcoeff.kvr)"},
        {"group coefficient past the limit",
         [](TCupInfo& c) { c.groupCoeff[0] = "1000.001"; },
         {},
         "chl",
         "Soutěž Liga mistrů, 1. místo ve skupině: koeficient '1000.001' je mimo 0..1,000"},
        {"group coefficient past a double",
         [](TCupInfo& c) { c.groupCoeff[1] = "1e400"; },
         {},
         "chl",
         "Soutěž Liga mistrů, 2. místo ve skupině: koeficient '1e400' je mimo 0..1,000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each row without files, so damage done for one row cannot cause the error of the
        // next.
        fs::remove_all(root_);
        TCupInfo def = clubCup();
        // An empty function means the row has nothing to change at this step, and calling it would
        // throw.
        if (c.define) c.define(def);
        writeCupDefinitions(data(), {def});
        if (c.damage) c.damage(data());
        try {
            load(c.id, kClubCupSet);
            ADD_FAILURE() << "loaded";
        } catch (const Error& e) {
            // The expected text is searched for inside the message, so a row can give just the
            // part that matters.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            test::expectNumbersGrouped(e.what());
        }
    }
}

// Calls the check directly. It returns its findings as a list, empty for a sound definition, so
// several faults can be seen at once.
TEST(CheckCupDefinition, GroupSizesByPresetPathsAndOddGroups) {
    TCupInfo c;
    c.id = "x";
    // Five teams in 20 rounds: four legs of five rounds each.
    c.stages = {stage("skupiny", "S", 20, 1, {quota("liga", "1", 5)})};
    EXPECT_TRUE(checkCupDefinition(c).empty());
    // Groups preset by paths 1 and 2: sizes 4 and 3 both play two legs in six rounds.
    c.stages = {stage("skupiny", "S", 6, 2, {quota("a", "b", 4, 0, 1), quota("a", "c", 3, 0, 2)})};
    // Four teams need 3 rounds a leg, and so do three teams with one resting, so 6 rounds are two
    // legs for both sizes.
    EXPECT_EQ(checkCupDefinition(c), (std::vector<std::string>{}));
    // Path 2 now presets a group with a single team, which has no opponent.
    c.stages = {stage("skupiny", "S", 6, 2, {quota("a", "b", 4, 0, 1), quota("a", "c", 1, 0, 2)})};
    EXPECT_EQ(checkCupDefinition(c),
              (std::vector<std::string>{"Soutěž 'x', fáze S: skupina by měla jen 1 tým, potřebuje aspoň 2"}));
    // Two rounds are too few for a group; groups of one team are no groups.
    c.stages = {stage("skupiny", "S", 2, 4, {quota("a", "b", 4)})};
    // Four teams over four groups leave one in each, and two rounds are too few. Both faults are
    // reported, not just the first.
    EXPECT_EQ(checkCupDefinition(c).size(), 2u);
    // A byte the saved game cannot carry; a competition without a name is named by its id, quoted
    // with a control character shown as "?".
    c.id = "x\x7f";
    // The fourth argument is the place, and -120 lies below the lowest value of -100. The rest of
    // the stage is valid, so this is the one finding.
    c.stages = {stage("k", "K", 1, 0, {quota("a", "b", 2, -120)})};
    EXPECT_EQ(checkCupDefinition(c),
              (std::vector<std::string>{"Soutěž 'x?', fáze K: místo -120 je mimo rozsah -100..127"}));
}

}  // namespace
}  // namespace kvr
