#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "core/error.h"
#include "core/random.h"
#include "formula_fixtures.h"
#include "world/lineup.h"
#include "world/scripted_ui_port.h"
#include "world/strength.h"

namespace kvr::test {
namespace {

// A squad of the given numbers per line; skills fall with the index so the best are known.
Ttym squadOf(int g, int d, int m, int f) {
    Ttym t;
    t.key = "klub";
    t.country = "CZE";
    int slot = 1;
    auto add = [&](const char* pos, int n) {
        for (int i = 0; i < n; ++i, ++slot)
            t.players[slot] =
                makePlayer(std::string(pos) + " ," + std::to_string(i + 1), pos, 40 - i, 40 - i);
    };
    // Put them in a scrambled order: forwards first, goalkeepers last.
    add("U", f);
    add("Z", m);
    add("O", d);
    add("B", g);
    return t;
}

std::string letters(const Ttym& t, int from, int to) {
    std::string s;
    for (int i = from; i <= to; ++i) s += t.players[i].name.empty() ? "." : t.players[i].position.str();
    return s;
}

bool isFiller(const Thrac& p) {
    return p.name.str().size() >= 2 && p.name.str().ends_with("*0");
}

TEST(AutoLineup, FormationFromTheLineSizes) {
    setUpOneLeagueWorld(1);
    const struct {
        int g, d, m, f;
        const char* eleven;
    } cases[] = {
        {2, 8, 8, 2, "BOOOOZZZZZU"},  // f = 2, m >= 7: 4-5-1
        {2, 6, 6, 2, "BOOOOOZZZZU"},  // f = 2, m <= 6: 5-4-1
        {2, 6, 5, 3, "BOOOOOZZZUU"},  // m <= 5: 5-3-2
        {2, 5, 6, 3, "BOOOOZZZZUU"},  // m >= 6, d >= 5: 4-4-2
        {2, 4, 6, 3, "BOOOZZZZUUU"},  // m = 6, d <= 4: 3-4-3
        {2, 4, 7, 3, "BOOOZZZZZUU"},  // m >= 7, d <= 4: 3-5-2
    };
    for (const auto& c : cases) {
        Ttym t = squadOf(c.g, c.d, c.m, c.f);
        autoLineup(t);
        EXPECT_EQ(letters(t, 1, 11), c.eleven) << c.g << c.d << c.m << c.f;
    }
}

TEST(AutoLineup, BenchAndReservesOf451) {
    setUpOneLeagueWorld(1);
    Ttym t = squadOf(2, 8, 8, 2);
    autoLineup(t);
    EXPECT_EQ(letters(t, 12, 16), "BOZZU");
    EXPECT_EQ(t.players[16].name, "U ,2");  // the second forward sits on the bench
    EXPECT_EQ(letters(t, 17, 30), "OOOZ..........");
    for (int s = 1; s <= 30; ++s) EXPECT_FALSE(isFiller(t.players[s])) << s;
    // Best first everywhere: the starting defenders are the four best.
    EXPECT_EQ(t.players[2].name, "O ,1");
    EXPECT_EQ(t.players[5].name, "O ,4");
    EXPECT_EQ(t.players[13].name, "O ,5");
    EXPECT_EQ(t.players[17].name, "O ,6");
}

TEST(AutoLineup, EqualSumsTakeTheHigherSlotFirst) {
    setUpOneLeagueWorld(1);
    Ttym t = squadOf(2, 5, 6, 3);
    for (int s = 1; s <= 30; ++s)
        if (t.players[s].position == "O") t.players[s].fs = t.players[s].ts = 10;
    // Two equal defenders in slots 3 and 7 of a squad whose other defenders are weaker.
    t.players[3] = makePlayer("Slot ,3", "O", 30, 30);
    t.players[7] = makePlayer("Slot ,7", "O", 31, 29);
    autoLineup(t);
    EXPECT_EQ(t.players[2].name, "Slot ,7");
    EXPECT_EQ(t.players[3].name, "Slot ,3");
}

TEST(AutoLineup, MissingGoalkeeperGetsFillers) {
    setUpOneLeagueWorld(2);
    rng().setSeed(77);
    Ttym t = squadOf(0, 6, 6, 3);
    autoLineup(t);
    for (int slot : {1, 12}) {
        const Thrac& p = t.players[slot];
        EXPECT_TRUE(isFiller(p)) << slot;
        EXPECT_EQ(p.position, "B");
        EXPECT_EQ(p.nation, "CZE");
        EXPECT_EQ(p.level, 2);
        EXPECT_GE(p.age, 17);
        EXPECT_LE(p.age, 19);
        EXPECT_GE(p.fs, minimumSkillOfLevel(2));
        EXPECT_EQ(p.value, playerValue(2, p.fs, p.ts));
        EXPECT_EQ(p.shirtNumber, 0);
        EXPECT_EQ(p.contractYears, 0);
    }
}

TEST(AutoLineup, SeededFillersArePinned) {
    setUpOneLeagueWorld(1);
    rng().setSeed(4242);
    // Three players only: a goalkeeper, a defender and a forward.
    Ttym t;
    t.key = "klub";
    t.country = "CZE";
    t.players[1] = makePlayer("Kryštof ,Brankář", "U", 44, 44);
    t.players[2] = makePlayer("Obránce ,Jeden", "O", 40, 40);
    t.players[3] = makePlayer("Brankář ,Jediný", "B", 36, 38);
    autoLineup(t);
    // f = 1, m = 0: 5-3-2.
    EXPECT_EQ(letters(t, 1, 16), "BOOOOOZZZUUBOZZU");
    EXPECT_EQ(t.players[1].name, "Brankář ,Jediný");
    EXPECT_EQ(t.players[2].name, "Obránce ,Jeden");
    EXPECT_EQ(t.players[10].name, "Kryštof ,Brankář");
    EXPECT_EQ(letters(t, 17, 30), "..............");
    // Fillers in slot order; each draws name (first name, surname), age, FS, TS. The base of the
    // first is (74 + 80 + 74) div 22 = 10, far below the level-1 floor 32, so skills are 32 + random(3).
    const struct {
        int slot;
        const char* name;
        int age, fs, ts;
    } pinned[] = {
        {3, "Jan ,Dvořák*0", 18, 34, 34},    {4, "Karel ,Novák*0", 18, 34, 32},
        {5, "Karel ,Dvořák*0", 18, 34, 32},  {6, "Petr ,Svoboda*0", 18, 33, 33},
        {7, "Karel ,Dvořák*0", 19, 33, 34},  {8, "Jan ,Svoboda*0", 18, 32, 34},
        {9, "Jan ,Dvořák*0", 17, 33, 32},    {11, "Karel ,Černý*0", 18, 34, 33},
        {12, "Jan ,Dvořák*0", 19, 34, 33},   {13, "Jan ,Dvořák*0", 19, 33, 34},
        {14, "Karel ,Dvořák*0", 19, 34, 34}, {15, "Karel ,Svoboda*0", 17, 33, 33},
        {16, "Petr ,Svoboda*0", 17, 34, 32},
    };
    for (const auto& p : pinned) {
        const Thrac& f = t.players[p.slot];
        EXPECT_EQ(f.name, p.name) << p.slot;
        EXPECT_EQ(f.age, p.age) << p.slot;
        EXPECT_EQ(f.fs, p.fs) << p.slot;
        EXPECT_EQ(f.ts, p.ts) << p.slot;
        EXPECT_EQ(f.level, 1);
        EXPECT_EQ(f.value, playerValue(1, p.fs, p.ts)) << p.slot;
    }
    EXPECT_EQ(t.players[9].value, 681907);  // 32.5 is below the level-1 floor
}

// The slot conventions every arranged squad keeps.
void expectPlayable(const Ttym& t, const std::multiset<std::string>& realNames, int fillersAllowed) {
    ASSERT_EQ(t.players[1].position, "B") << letters(t, 1, 30);
    int d = 0, m = 0, f = 0;
    for (int s = 2; s <= 11; ++s) {
        const std::string pos = t.players[s].position.str();
        ASSERT_FALSE(t.players[s].name.empty());
        if (pos == "O") {
            ASSERT_EQ(m + f, 0) << "defenders first: " << letters(t, 1, 11);
            ++d;
        } else if (pos == "Z") {
            ASSERT_EQ(f, 0) << "midfielders before forwards: " << letters(t, 1, 11);
            ++m;
        } else {
            ++f;
        }
    }
    ASSERT_TRUE(d >= 3 && d <= 5 && m >= 3 && m <= 5 && f >= 1 && f <= 4) << letters(t, 1, 11);
    for (int s = 12; s <= 16; ++s) {
        ASSERT_FALSE(t.players[s].name.empty()) << letters(t, 1, 30);
    }
    // No gap: the squad is one run of named slots.
    const int last = lastPlayerSlot(t);
    for (int s = 1; s <= last; ++s) {
        ASSERT_FALSE(t.players[s].name.empty()) << letters(t, 1, 30);
    }
    // Every real player is kept unless fillers of the eleven leave no room.
    std::multiset<std::string> kept;
    int fillers = 0;
    for (int s = 1; s <= 30; ++s) {
        if (t.players[s].name.empty()) continue;
        if (isFiller(t.players[s]))
            ++fillers;
        else
            kept.insert(t.players[s].name.str());
    }
    ASSERT_LE(fillers, fillersAllowed);
    for (const auto& name : kept) {
        ASSERT_TRUE(realNames.count(name)) << name;
    }
    if (int(realNames.size()) + fillers <= 30) {
        ASSERT_EQ(kept, realNames);
    }
}

TEST(AutoLineup, EveryGeneratedSquadBecomesPlayable) {
    setUpOneLeagueWorld(1);
    Random random(31337);
    rng().setSeed(1);
    const char* positions[] = {"B", "O", "Z", "U", "X"};
    for (int run = 0; run < 3000; ++run) {
        Ttym t;
        t.key = run % 3 ? "klub" : "nikde";  // some teams are in no league
        t.country = "CZE";
        std::multiset<std::string> names;
        const int fill = random.next(101);  // percent of occupied slots
        for (int s = 1; s <= 30; ++s) {
            if (random.next(100) >= fill) continue;
            const int line = random.next(run % 4 == 0 ? 5 : 4);
            // Some squads lack a whole line.
            if (run % 7 == 1 && line == 0) continue;
            if (run % 11 == 2 && line == 1) continue;
            std::string name = fmt::format("P{} ,{}", s, run);
            t.players[s] = makePlayer(name, positions[line], random.next(51), random.next(51));
            names.insert(name);
        }
        Ttym arranged = t;
        autoLineup(arranged);
        expectPlayable(arranged, names, 16);
        // Arranging it again keeps it playable.
        std::multiset<std::string> arrangedNames;
        for (int s = 1; s <= 30; ++s)
            if (!arranged.players[s].name.empty() && !isFiller(arranged.players[s]))
                arrangedNames.insert(arranged.players[s].name.str());
        autoLineup(arranged);
        expectPlayable(arranged, arrangedNames, 32);
    }
}

TEST(AutoLineup, FullSquadWithOneGoalkeeperKeepsEveryone) {
    setUpOneLeagueWorld(1);
    Ttym t = squadOf(1, 10, 12, 7);
    std::multiset<std::string> names;
    for (int s = 1; s <= 30; ++s) names.insert(t.players[s].name.str());
    autoLineup(t);
    expectPlayable(t, names, 0);
    // No room for a reserve goalkeeper: the bench is made of the real players.
    EXPECT_EQ(letters(t, 12, 15), "OZZU");
}

TEST(AutoLineup, FullSquadWithoutGoalkeeperLosesTheWeakestLastReserve) {
    setUpOneLeagueWorld(1);
    Ttym t = squadOf(0, 10, 12, 8);
    autoLineup(t);
    EXPECT_TRUE(isFiller(t.players[1]));
    EXPECT_FALSE(isFiller(t.players[12]));
    EXPECT_EQ(t.players[30].name, "U ,7");  // the weakest forward "U ,8" gave way
    for (int s = 1; s <= 30; ++s) EXPECT_NE(t.players[s].name, "U ,8");
}

TEST(RepairLineup, ClearsRolesAndTellsTheUser) {
    setUpOneLeagueWorld(1);
    World& w = world();
    w.leagueTeams[1] = squadOf(2, 6, 6, 3);
    w.leagueTeams[1].captain = "B ,1";
    w.leagueTeams[1].cornerTaker = 5;
    w.leagueTeams[1].freeKickTaker = 6;
    w.leagueTeams[1].penaltyTaker = 7;
    w.leagueTeams[2] = w.leagueTeams[1];
    ScopedScriptedPort port;
    repairLineup(2, true, "Dorost");  // not the user's team: silent
    EXPECT_TRUE(port.boxes.empty());
    EXPECT_EQ(w.leagueTeams[2].captain, "");
    repairLineup(1, false, "Dorost");
    EXPECT_TRUE(port.boxes.empty());
    repairLineup(1, true, "Hostování");
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_EQ(port.boxes[0].title, "Hostování");
    EXPECT_EQ(port.boxes[0].text,
              "Odchodem jednoho či více hráčů vznikl problém v rozestavení, to bylo automaticky upraveno a "
              "proběhl reset týmových rolí.");
    EXPECT_EQ(port.boxes[0].button1, "OK");
    const Ttym& t = w.leagueTeams[1];
    EXPECT_EQ(t.captain, "");
    EXPECT_EQ(t.cornerTaker, 0);
    EXPECT_EQ(t.freeKickTaker, 0);
    EXPECT_EQ(t.penaltyTaker, 0);
    EXPECT_EQ(letters(t, 1, 11), "BOOOOZZZZUU");
    EXPECT_THROW(repairLineup(26, false, "Dorost"), Error);
}

TEST(ShirtNumbers, PreferencesByPosition) {
    Ttym t = makeSquad("BOOOOZZZZUUBOZZUBOZUB", 30);
    assignShirtNumbers(t);
    const int expected[] = {0, 1, 3, 4, 5, 2, 11, 6, 8, 7, 10, 9, 12, 13, 14, 15, 16, 22, 17, 21, 19, 23};
    for (int s = 1; s <= 21; ++s) EXPECT_EQ(t.players[s].shirtNumber, expected[s]) << s;
}

TEST(ShirtNumbers, DuplicatesAndKeptNumbers) {
    Ttym t = makeSquad("BOOOOZZ", 30);
    t.players[2].shirtNumber = 4;
    t.players[5].shirtNumber = 4;  // loses it and takes the first free of 3, 4, 5, 2, 13, ...
    assignShirtNumbers(t);
    EXPECT_EQ(t.players[2].shirtNumber, 4);
    EXPECT_EQ(t.players[3].shirtNumber, 3);
    EXPECT_EQ(t.players[4].shirtNumber, 5);
    EXPECT_EQ(t.players[5].shirtNumber, 2);

    // Goalkeepers holding 1 and 12: the third gets 22, the fourth the first free from 23.
    Ttym g = makeSquad("BBBBZ", 30);
    g.players[1].shirtNumber = 12;
    g.players[2].shirtNumber = 1;
    g.players[5].shirtNumber = 23;
    assignShirtNumbers(g);
    EXPECT_EQ(g.players[3].shirtNumber, 22);
    EXPECT_EQ(g.players[4].shirtNumber, 24);

    // Numbers beyond 99 are handed out again; other letters get none; the pass stops at a gap.
    Ttym o = makeSquad("BXOO", 30);
    o.players[1].shirtNumber = 120;
    o.players[4] = Thrac{};
    o.players[5] = makePlayer("After ,Gap", "O", 30, 30);
    assignShirtNumbers(o);
    EXPECT_EQ(o.players[1].shirtNumber, 1);
    EXPECT_EQ(o.players[2].shirtNumber, 0);
    EXPECT_EQ(o.players[3].shirtNumber, 3);
    EXPECT_EQ(o.players[5].shirtNumber, 0);
}

TEST(ShirtNumbers, PlayersAwayOnLoanHaveNone) {
    Ttym t = makeSquad("BOOO", 30);
    t.players[2].shirtNumber = 3;
    t.players[2].loanedTo = "Jiny klub";  // on loan at another club of the league
    t.players[3].value = -4;              // loaned out within the league
    t.players[3].contractYears = 2;
    t.players[3].shirtNumber = 4;
    t.players[4].value = -4;  // a borrowed copy keeps his number rules
    t.players[4].contractYears = -3;
    assignShirtNumbers(t);
    EXPECT_EQ(t.players[2].shirtNumber, 0);
    EXPECT_EQ(t.players[3].shirtNumber, 0);
    EXPECT_EQ(t.players[4].shirtNumber, 3);
}

TEST(ShirtNumbers, FullSquadStaysWithinTheRange) {
    Ttym t = makeSquad("BBBBBBBBBBOOOOOOOOOOZZZZZZZZZZ", 30);
    for (int s = 1; s <= 30; s += 3) t.players[s].shirtNumber = int8_t(20 + s * 2);
    assignShirtNumbers(t);
    std::set<int> numbers;
    for (int s = 1; s <= 30; ++s) {
        EXPECT_GE(t.players[s].shirtNumber, 1);
        EXPECT_LE(t.players[s].shirtNumber, 99);
        EXPECT_TRUE(numbers.insert(t.players[s].shirtNumber).second) << s;
    }
}

TEST(LastPlayerSlot, HighestNamedSlot) {
    Ttym t = makeSquad("BOOOOZZZZUUBOZZUBO", 30);
    t.players[20] = makePlayer("Late ,One", "U", 30, 30);
    EXPECT_EQ(lastPlayerSlot(t), 20);
    EXPECT_EQ(lastPlayerSlot(Ttym{}), 0);
}

}  // namespace
}  // namespace kvr::test
