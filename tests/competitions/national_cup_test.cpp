/*
 * Checks how a flat list of text items becomes the TCupInfo of a country's cup, and how a league
 * is described by the same structure. Most tests pass items straight to the parser through the
 * fixture; one writes a file and goes through the folder lookup first. The resulting stages carry
 * team counts, money and quotas, which are compared with hand-computed values. The new-game checks
 * then run on such built cups, so they rely on the parser accepting item lists whose numbers do
 * not add up.
 */
#include "competitions/national_cup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "competition_fixtures.h"
#include "core/error.h"
#include "world/io/list_file.h"

namespace kvr {
namespace {

namespace fs = std::filesystem;

// Country "AAA" with a top league "aaa1" (16 clubs, money ratio num/den) and a second league "aaa2".
class NationalCup : public ::testing::Test {
  protected:
    // Leagues are numbered from 1, so slot 0 stays empty. The club counts and the country's league
    // list matter to the new-game checks, while the two cycles decide the round count of the
    // league described as a competition.
    void SetUp() override {
        testing::setUpNationalTeamWorld(2);
        World& w = world();
        w.leagues.resize(3);
        for (int l = 1; l <= 2; ++l) {
            Tliga& league = w.leagues[size_t(l)];
            league.code = "aaa" + std::to_string(l);
            league.name = std::to_string(l) + ". liga";
            league.country = "AAA";
            league.level = int8_t(l);
            league.clubCount = l == 1 ? 16 : 8;
            league.cycles = 2;
            league.moneyFraction = {1, 2};
        }
        w.countries[0].leagues = {1, 2};
        w.teamFolderName = "tymy";
    }
    void TearDown() override { resetWorld(); }

    // Nothing is read from disk here: the file name passed along only turns up in error texts.
    // `league` picks the league the cup is built for, which affects the prize money and the name.
    TCupInfo build(const std::vector<std::string>& items, int league = 1) {
        TCupInfo info;
        nationalCupFromItems(world(), world().leagues[size_t(league)], items, "aaapohar.kvr", info);
        return info;
    }
};

TEST_F(NationalCup, TwoEntryRoundsThenHalvingStagesWithTheirMoney) {
    // After the name and the options, a round is a number of newcomers followed by source and
    // count pairs. The first round takes 8 + 8 = 16 clubs. The second announces only 8, but the 8
    // winners join them, so it has 16 teams again. From there the stages halve to 8, 4 and 2.
    const TCupInfo cup = build({"Pohár", "-", "", "$doma=nizsi", "16", "aaa2", "8", "aaa1", "8", "8", "aaa1",
                                "8", "$doma=vyssi", "$jiny"});
    EXPECT_EQ(cup.id, "n");
    EXPECT_EQ(cup.name, "Pohár");
    EXPECT_EQ(cup.organiser, "AAA");
    EXPECT_EQ(cup.homeRule, 1);  // the later rule wins
    // Stage 1 is the last one that brings in new clubs.
    EXPECT_EQ(cup.mainStage, 1);
    const int32_t x = 1000000;  // 2,000,000 at half the money of the top league
    struct Row {
        const char* id;
        const char* name;
        const char* shortName;
        int teams;
        int32_t qualification, win;
        std::vector<std::string> rows;  // source/kind/count
    } const expected[] = {
        {"kolo1", "1. kolo", "1.", 16, 0, 0, {"zeme/aaa2/8", "zeme/aaa1/8"}},
        {"kolo2", "2. kolo", "2.", 16, x / 4, 0, {"n/kolo1/8", "zeme/aaa1/8"}},
        {"4finale", "Čtvrtfinále", "ČF", 8, x / 2, 0, {"n/kolo2/8"}},
        {"2finale", "Semifinále", "SF", 4, x, 0, {"n/4finale/4"}},
        {"finale", "Finále", "F", 2, x, x, {"n/2finale/2"}},
    };
    ASSERT_EQ(cup.stages.size(), std::size(expected));
    for (size_t s = 0; s < cup.stages.size(); ++s) {
        const TStage& st = cup.stages[s];
        const Row& e = expected[s];
        EXPECT_EQ(st.id.str(), e.id);
        EXPECT_EQ(st.name.str(), e.name);
        EXPECT_EQ(st.shortName.str(), e.shortName);
        EXPECT_EQ(st.teamCount, e.teams) << e.id;
        EXPECT_EQ(st.rounds, 1);
        EXPECT_EQ(st.groups, 0);
        // The first amount is for qualifying and the second for winning. Going back from the
        // final, qualification money runs x, x, x/2, x/4, and the opening round pays nothing.
        EXPECT_EQ(st.money, (std::array<int32_t, 5>{e.qualification, e.win, 0, 0, 0})) << e.id;
        std::vector<std::string> rows;
        // Flattened to one string so a failure shows the whole quota. "n/kolo1/8" stands for eight
        // teams coming from stage kolo1 of this same cup, "zeme/aaa1/8" for eight clubs of a
        // league.
        for (const TQuota& q : st.quotas)
            rows.push_back(q.source + "/" + q.kind + "/" + std::to_string(q.count));
        EXPECT_EQ(rows, e.rows) << e.id;
    }
    // A lower league of the same country plays for 100,000 scaled by its top league.
    EXPECT_EQ(build({"Pohár", "4", "aaa2", "4"}, 2).stages.back().money[1], 50000);
    // A scenario's name replaces the file's.
    world().leagues[1].cupName = "Pohár hejtmana";
    EXPECT_EQ(build({"Pohár", "2", "aaa1", "2"}).name, "Pohár hejtmana");
}

TEST_F(NationalCup, EndRoundsAndLongCups) {
    // Nobody enters round 0; an "end" round halves; 64 newcomers halve through the 1/16 final.
    const TCupInfo cup = build({"P", "0", "64", "aaa1", "64", "0", "end", "x"});
    std::vector<std::string> ids, names;
    for (const TStage& s : cup.stages)
        ids.push_back(s.id.str() + ":" + std::to_string(s.teamCount)), names.push_back(s.name.str());
    EXPECT_EQ(ids, (std::vector<std::string>{"kolo1:64", "kolo2:32", "8finale:16", "4finale:8", "2finale:4",
                                             "finale:2"}));
    // This 32-team stage comes from a written round and keeps its number as its name. When the
    // halving after the last written round creates it, as in the next check, the name changes but
    // the id remains kolo2.
    EXPECT_EQ(names[1], "2. kolo");
    EXPECT_EQ(cup.mainStage, 0);  // the "end" round brings no clubs
    EXPECT_EQ(build({"P", "64", "aaa1", "64"}).stages[1].name, "Šestnáctifinále");
    EXPECT_EQ(build({"P", "64", "aaa1", "64"}).stages[1].id, "kolo2");
    EXPECT_EQ(build({"P", "24", "aaa1", "24"}).stages[1].name, "2. kolo");
    // Pairs ended early by "end" leave a stage its rows cannot fill.
    const TCupInfo shortCup = build({"P", "16", "aaa1", "8", "end", "8", "aaa2", "8"});
    EXPECT_EQ(shortCup.stages[0].teamCount, 16);
    EXPECT_EQ(shortCup.stages[0].quotas.size(), 1u);
    // The declared size is carried on, not the sum of the rows: 16 / 2 winners plus 8 newcomers
    // make 16, although only 8 clubs were listed before.
    EXPECT_EQ(shortCup.stages[1].teamCount, 16);
}

TEST_F(NationalCup, BrokenFilesAreRefused) {
    // Rows are read until their counts reach the announced number, so 8 clubs out of 16 with no
    // items left is an unfinished round. Item positions in the messages count from 1, the cup name
    // being item 1.
    struct Case {
        std::vector<std::string> items;
        const char* message;
    } cases[] = {
        {{"P", "16", "aaa1"}, "Soubor aaapohar.kvr končí uprostřed kola 1"},
        {{"P", "16", "aaa1", "8"}, "Soubor aaapohar.kvr končí uprostřed kola 1"},
        {{"P", "8", "end"}, "Soubor aaapohar.kvr končí uprostřed kola 1"},
        {{"P", "osm", "aaa1", "8"},
         "Položka 2 'osm' (počet týmů kola) není celé číslo (soubor aaapohar.kvr)"},
        {{"P", "8", "aaa1", "x"}, "Položka 4 'x' (počet klubů) není celé číslo (soubor aaapohar.kvr)"},
    };
    for (const Case& c : cases) {
        try {
            build(c.items);
            ADD_FAILURE() << c.message;
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST_F(NationalCup, FileLiesInTheCountryFolderOfTheTeamFolder) {
    // The process id keeps parallel runs apart, and the removal below clears leftovers of an
    // earlier run with the same id.
    const fs::path root = fs::temp_directory_path() / ("kvr_pohar_" + std::to_string(::getpid()));
    fs::remove_all(root);
    ArrayList items;
    for (const char* s : {"Pohár", "32", "aaa1", "16", "aaa2", "8", "top", "8"}) items.add(s);
    fs::create_directories(root / "update" / "tymy" / "aaa");
    writeStringListFile(items, root / "update" / "tymy" / "aaa" / "aaapohar.kvr");
    TCupInfo info;
    buildNationalCupInfo(world(), root, world().leagues[1], info);
    // 16 + 8 + 8 fill the round of 32, followed by 16, 8, 4 and 2: five stages.
    EXPECT_EQ(info.stages.size(), 5u);
    // No folder exists for this country, so opening fails. The message gives the path relative to
    // the root and in lower case.
    world().leagues[2].country = "BBB";
    try {
        buildNationalCupInfo(world(), root, world().leagues[2], info);
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(),
                     "Soubor \"update/tymy/bbb/bbbpohar.kvr\" nelze otevřít: soubor nebo složka neexistuje.");
    }
    world().leagues[2].country = "../";
    EXPECT_THROW(buildNationalCupInfo(world(), root, world().leagues[2], info), Error);
    fs::remove_all(root);
}

TEST_F(NationalCup, NewGameChecks) {
    World& w = world();
    w.countries[0].regionalTeams.resize(4);
    // The second cup has the stages 16, 16, 8, 4, 2, one fewer than the accepted cup before it. In
    // the last one the announced numbers give 2, 2, 16, 8, 4, 2, so the sizes pass and only the
    // rows are reported: 9 clubs for 2 places, then 1 winner + 5 = 6 for 2.
    struct Case {
        std::vector<std::string> items;
        std::vector<std::string> problems;
    } cases[] = {
        // 4, 2 + 2, 2 + 14 -> 4, 4, 16, 8, 4, 2.
        {{"P", "4", "aaartymy", "4", "2", "aaa2", "2", "14", "aaa1", "14"}, {}},
        {{"P", "16", "aaa1", "16", "8", "aaa2", "8"}, {"AAA nevychazi na 7 - 10 kol"}},
        {{"P", "2", "aaa2", "2", "1", "aaartymy", "1", "15", "aaa1", "15"}, {}},
        // 6, 6, 13 -> 6, 3, 1.
        {{"P", "6", "aaa2", "6", "3", "top", "3", "10", "aaa1", "10"},
         {"AAA poharove osmifinale nevychazi na 16 tymu", "AAA poharove ctvrtfinale nevychazi na 8 tymu",
          "AAA poharove semifinale nevychazi na 4 tymy", "AAA poharove finale nevychazi na 2 tymy",
          "AAA pohár: kolo kolo3 má lichý počet týmů (13)", "AAA pohár: kolo kolo5 má lichý počet týmů (3)",
          "AAA pohár: kolo kolo6 má lichý počet týmů (1)"}},
        {{"P", "2", "aaa2", "9", "1", "aaartymy", "5", "15", "aaa3", "15"},
         {"AAA pohár: kolo kolo1 chce klubů ligy aaa2: 9, ta jich má 8",
          "AAA pohár: řádky kola kolo1 dají týmů: 9, kolo jich má mít 2",
          "AAA pohár: řádky kola kolo2 dají týmů: 6, kolo jich má mít 2",
          "AAA pohár: kolo kolo3 bere kluby ligy aaa3, kterou země nemá",
          "AAA pohár: chce regionálních týmů: 5, země jich má 4"}},
    };
    // Whole lists are compared, so the order of the problems counts too, and an empty list means
    // the cup is accepted.
    for (const Case& c : cases)
        EXPECT_EQ(checkNationalCupInfo(w, w.countries[0], build(c.items)), c.problems);
}

TEST_F(NationalCup, LeagueAsACompetition) {
    TCupInfo l;
    buildLeagueCupInfo(world().leagues[1], l);
    EXPECT_EQ(l.id, "l");
    EXPECT_EQ(l.name, "1. liga");
    EXPECT_EQ(l.organiser, "AAA");
    EXPECT_EQ(l.mainStage, 0);
    ASSERT_EQ(l.stages.size(), 1u);
    EXPECT_EQ(l.stages[0].name, "Liga");
    EXPECT_EQ(l.stages[0].teamCount, 16);
    // Each of the 16 clubs meets 15 others in each of two cycles: 15 * 2 = 30.
    EXPECT_EQ(l.stages[0].rounds, 30);
    EXPECT_EQ(l.stages[0].groups, 1);
    ASSERT_EQ(l.stages[0].quotas.size(), 1u);
    EXPECT_EQ(l.stages[0].quotas[0].kind, "aaa1");
    EXPECT_EQ(l.stages[0].quotas[0].count, 16);
}

}  // namespace
}  // namespace kvr
