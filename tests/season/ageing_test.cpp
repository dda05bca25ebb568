/*
 * Checks the yearly turnover of squads: ageing, retirement, generated newcomers, squad size, first
 * contracts and the computer's line-up. Each test loads a fresh world, changes a few players or a
 * whole squad, runs one step and reads the result from the world or from a local copy of a team.
 * Steps that create players share a set of names in use, built by seasonEndNames and passed on
 * from call to call, so that a new name cannot repeat an old one. Where chance decides, a test
 * either picks a seed for a known draw or repeats the step and checks a range. The last test runs
 * ageing and turnover together over the whole world.
 */
#include "season/ageing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "season_end_fixtures.h"
#include "world/formatting.h"
#include "world/lookups.h"
#include "world/scripted_ui_port.h"
#include "world/strength.h"

namespace kvr {
namespace {

// The world is global, so each test loads its own and resets it afterwards; skills, name lists or
// shortlists changed in one test would otherwise reach the next.
class Ageing : public ::testing::Test {
  protected:
    void SetUp() override { test::loadSeasonEndWorld(); }
    void TearDown() override { resetWorld(); }

    // A computer club of the league with its squad cut to `size` players (or grown by copies of
    // its reserves under new names).
    static Ttym squadOf(int32_t size) {
        // Works on a copy, so the club in the world keeps its squad and each call starts from the
        // same players.
        Ttym team = world().leagueTeams[2];
        const int32_t have = playerCount(team);
        for (int32_t s = size + 1; s <= kSquadSize; ++s) clearPlayer(team.players[size_t(s)]);
        for (int32_t s = have + 1; s <= size; ++s) {
            // The copies cycle through the reserves from slot 17 on: with 24 players and size 29,
            // slots 25 to 29 take the players of slots 17 to 21. The modulus needs a source squad
            // of more than 16 players.
            team.players[size_t(s)] = team.players[size_t(17 + (s - have - 1) % (have - 16))];
            // The slot number keeps the copies' names apart, which tests that compare squads as
            // sets of names rely on.
            team.players[size_t(s)].name = "Kopie ,Hráč*" + std::to_string(s);
        }
        return team;
    }

    // The first seed whose first draw of n is `value`.
    static uint32_t seedDrawing(int32_t n, int32_t value) {
        // A new generator for each seed makes this its first draw. The value has to be one that
        // next(n) can return, or the loop does not end.
        for (uint32_t s = 1;; ++s) {
            Random r(s);
            if (r.next(n) == value) return s;
        }
    }
};

TEST_F(Ageing, EveryPlayerAgesWithANewCareerRowAndHisTalliesCleared) {
    World& w = world();
    w.shortlist = {
        {w.leagueTeams[3].id, w.leagueTeams[3].players[5].name, w.leagueTeams[3].players[5].position, 24}};
    // A reference into the world, so the checks after agePlayers read the aged player; before and
    // after further down are separate copies of a stored club from another league.
    Thrac& p = w.leagueTeams[2].players[4];
    p.continentalYellows = 2;
    p.leagueYellowTally = 3;
    p.cupYellows = 1;
    const int8_t age = p.age;
    const size_t rows = p.career.size();
    const std::string otherKey = w.leagues[2].clubs[1].key.str();
    Ttym before;
    findTeam(otherKey, before);
    agePlayers(w);
    EXPECT_EQ(p.age, age + 1);
    // Stops the test on failure, because the lines below read the new last row.
    ASSERT_EQ(p.career.size(), rows + 1);
    EXPECT_EQ(p.career.back().club.str(), w.leagueTeams[2].shortName.str());
    EXPECT_EQ(p.career.back().fs, p.fs);
    EXPECT_EQ(p.career.back().ts, p.ts);
    EXPECT_EQ(p.continentalYellows + p.leagueYellowTally + p.cupYellows, 0);
    EXPECT_EQ(w.shortlist[0].age, 25);
    Ttym after;
    findTeam(otherKey, after);
    EXPECT_EQ(after.players[1].age, before.players[1].age + 1);
    EXPECT_EQ(after.players[1].career.size(), before.players[1].career.size() + 1);
}

TEST_F(Ageing, RetirementDependsOnAgeDrawAndWhoseTeamItIs) {
    World& w = world();
    // Age plus draw decides. A computer club's forward of 35 stays at 35+1=36 and retires at
    // 35+2=37, while the user's stays at 37 and retires at 38. For Z, O and B, the sums 39, 40 and
    // 41 retire a computer's player but keep the user's.
    const struct {
        const char* position;
        int drawOf;
        int age, draw;
        bool user, retires;
    } cases[] = {
        {"U", 4, 35, 2, false, true}, {"U", 4, 35, 1, false, false}, {"U", 4, 35, 2, true, false},
        {"U", 4, 35, 3, true, true},  {"Z", 5, 36, 3, false, true},  {"Z", 5, 36, 3, true, false},
        {"O", 5, 37, 3, false, true}, {"O", 5, 37, 3, true, false},  {"B", 5, 37, 4, false, true},
        {"B", 5, 37, 4, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.position << " " << c.age << "+" << c.draw << (c.user ? " user" : ""));
        Ttym team = w.leagueTeams[2];
        // With slot 1 as the sole player left, the seeded first draw is his and no other player
        // uses it up.
        for (int32_t s = 2; s <= kSquadSize; ++s) clearPlayer(team.players[size_t(s)]);
        Thrac& p = team.players[1];
        p.position = c.position;
        p.age = int8_t(c.age);
        p.name = "Starý ,Hráč*7";
        // Seeded just before the call, since a draw made in between would shift the one that
        // decides the case.
        rng().setSeed(seedDrawing(c.drawOf, c.draw));
        SeasonEndNameSet names = seasonEndNames(w);
        retirePlayers(w, names, team, c.user);
        // A retired player is replaced in his own slot, so a changed name means he retired, and
        // from here on p reads the newcomer.
        EXPECT_EQ(p.name.str() != "Starý ,Hráč*7", c.retires);
        if (!c.retires) continue;
        EXPECT_EQ(p.position.str(), c.position);
        EXPECT_TRUE(p.name.str().ends_with("*1")) << p.name.str();
        EXPECT_GE(p.age, 16);
        EXPECT_LE(p.age, 19);
        EXPECT_EQ(p.contractYears, 0);
        EXPECT_EQ(p.career.size(), 1u);
    }
}

TEST_F(Ageing, TheUsersRetiringPlayerIsAnnouncedAndLeavesTheShortlist) {
    World& w = world();
    ScopedScriptedPort port;
    Ttym& team = w.leagueTeams[1];
    Thrac& p = team.players[10];
    p.position = "U";
    p.age = 41;  // retires whatever the draw
    const std::string name = p.name.str();
    // The second entry belongs to another player and must survive, which shows that entries are
    // removed by player and the list is not simply emptied.
    w.shortlist = {{team.id, name, "U", 41}, {7, "Jiný ,Hráč*3", "Z", 22}};
    SeasonEndNameSet names = seasonEndNames(w);
    retirePlayers(w, names, team, true);
    ASSERT_FALSE(port.boxes.empty());
    EXPECT_EQ(port.boxes[0].title, "Ukončení kariéry");
    // The text says 40 although the stored age is 41: the age announced is one below the one
    // already raised for the new season.
    EXPECT_EQ(port.boxes[0].text, playerDisplayName(name) + " ukončil fotbalovou kariéru ve věku 40 let.");
    EXPECT_EQ(port.boxes[0].playerSlot, 10);
    ASSERT_EQ(w.shortlist.size(), 1u);
    EXPECT_EQ(w.shortlist[0].playerName.str(), "Jiný ,Hráč*3");
    EXPECT_EQ(w.inbox.front(), "Sledovaný hráč " + playerDisplayName(name) + " ukončil kariéru.");
}

TEST_F(Ageing, SmallSquadsAreToppedUpAndOnlyComputerSquadsAreTrimmed) {
    World& w = world();
    // Squads under 23 are filled to exactly 23, the user's too. A computer squad of 23 or 24 may
    // grow by chance up to 25, one of 26 stays, and one of 29 is cut to 26, while the user keeps
    // his 29.
    const struct {
        int32_t size;
        bool user;
        int32_t least, most;
    } cases[] = {
        {20, false, 23, 23}, {22, true, 23, 23},  {23, false, 23, 25}, {24, false, 24, 25},
        {25, false, 25, 25}, {26, false, 26, 26}, {29, false, 26, 26}, {29, true, 29, 29},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.size << (c.user ? " user" : ""));
        // Several seeds, because the growth of a middling squad is random; the bounds must hold
        // for each of them.
        for (uint32_t seed = 1; seed <= 12; ++seed) {
            rng().setSeed(seed);
            Ttym team = squadOf(c.size);
            ASSERT_EQ(playerCount(team), c.size);
            SeasonEndNameSet names = seasonEndNames(w);
            resizeSquad(w, names, team, c.user);
            const int32_t n = playerCount(team);
            EXPECT_GE(n, c.least);
            EXPECT_LE(n, c.most);
            // Equal counts mean no empty slot was left between players by adding or removing.
            EXPECT_EQ(contiguousSquadSize(team), n);
        }
    }
}

TEST_F(Ageing, AComputerSquadOf29LosesTheWeakestReservesOfItsMostCrowdedPosition) {
    World& w = world();
    Ttym team = squadOf(29);
    // Three players have to go from 29 to 26. Taking them from the seven U reserves still leaves
    // four against three Z, so U stays the most crowded position throughout.
    const char* reserves = "BOOZZZUUUUUUU";  // slots 17..29: seven forwards
    std::map<std::string, int> forwards;     // name -> skill sum
    for (int32_t s = 17; s <= 29; ++s) {
        Thrac& p = team.players[size_t(s)];
        p.position = std::string(1, reserves[s - 17]);
        // For slots 23 to 29, fs plus ts comes to 46, 45, 44, 48, 47, 44 and 43. The two 44s both
        // fall within the weakest three, so the tie cannot blur which players should go.
        p.fs = int8_t(20 + s % 7);
        p.ts = int8_t(20 + (s * 3) % 5);
        if (p.position == "U") forwards[p.name.str()] = playerSkillSum(p);
    }
    std::vector<std::pair<int, std::string>> weakest;
    for (const auto& [name, sum] : forwards) weakest.push_back({sum, name});
    std::sort(weakest.begin(), weakest.end());
    std::set<std::string> before;
    for (int32_t s = 1; s <= 29; ++s) before.insert(team.players[size_t(s)].name.str());
    SeasonEndNameSet names = seasonEndNames(w);
    resizeSquad(w, names, team, false);
    ASSERT_EQ(playerCount(team), 26);
    std::set<std::string> after;
    for (int32_t s = 1; s <= 26; ++s) after.insert(team.players[size_t(s)].name.str());
    std::set<std::string> removed;
    std::set_difference(before.begin(), before.end(), after.begin(), after.end(),
                        std::inserter(removed, removed.begin()));
    EXPECT_EQ(removed, (std::set<std::string>{weakest[0].second, weakest[1].second, weakest[2].second}));
}

TEST_F(Ageing, GeneratedNamesCarryTheSeasonAndNeverRepeatEvenFromATinyNameList) {
    World& w = world();
    Ttym team = w.leagueTeams[2];
    SeasonEndNameSet names = seasonEndNames(w);
    const size_t stored = names.size();
    std::set<std::string> made;
    for (int i = 0; i < 60; ++i) {
        // Each call overwrites slot 30, yet the replaced player's name stays in the set, so 60
        // calls must add 60 names.
        generateSquadPlayer(w, names, team, false, 30, "Z", 30, 2, "");
        made.insert(team.players[30].name.str());
        EXPECT_TRUE(team.players[30].name.str().ends_with("*1")) << team.players[30].name.str();
    }
    EXPECT_EQ(made.size(), 60u);
    EXPECT_EQ(names.size(), stored + 60);

    // One first name and one surname: after a hundred names in use a letter joins the season.
    auto& lists = w.nameLists[toLower(team.country.str())];
    lists->firstNames = {"Jan"};
    lists->surnames = {"Novák"};
    std::vector<std::string> tiny;
    for (int i = 0; i < 3; ++i) {
        generateSquadPlayer(w, names, team, false, 30, "O", 30, 2, "");
        tiny.push_back(team.players[30].name.str());
    }
    EXPECT_EQ(tiny, (std::vector<std::string>{"Jan ,Novák*1", "Jan ,Novák*1a", "Jan ,Novák*1b"}));
}

TEST_F(Ageing, AYouthCeilingKeepsNewPlayersNearIt) {
    World& w = world();
    Ttym team = w.leagueTeams[2];
    w.countries[size_t(countryIndex(team.country.str()))].maxYouth = 20;
    // Without a second country the newcomer's nation can be checked against the club's own.
    team.altCountry.clear();
    SeasonEndNameSet names = seasonEndNames(w);
    for (int i = 0; i < 200; ++i) {
        generateSquadPlayer(w, names, team, false, 30, "U", 30, 1, "");
        const Thrac& p = team.players[30];
        // With the ceiling at 20, both skills may fall three below it or one above; 200 players
        // give the random spread a chance to leave that range.
        EXPECT_GE(p.fs, 17);
        EXPECT_LE(p.fs, 21);
        EXPECT_GE(p.ts, 17);
        EXPECT_LE(p.ts, 21);
        EXPECT_EQ(p.nation, team.country);
        EXPECT_EQ(p.value, playerValue(1, p.fs, p.ts));
        // A newcomer has no wage yet; giveFirstContracts sets it later, as the next test shows.
        EXPECT_EQ(p.salary, 0);
        EXPECT_EQ(p.form, 0);
    }
}

TEST_F(Ageing, TheUsersLeagueGivesNewcomersTheirFirstContracts) {
    World& w = world();
    ScopedScriptedPort port;
    Ttym& team = w.leagueTeams[1];
    SeasonEndNameSet names = seasonEndNames(w);
    generateSquadPlayer(w, names, team, true, 29, "B", 25, 2, "");
    const std::string name = team.players[29].name.str();
    giveFirstContracts(w, team, true);
    const Thrac& p = team.players[29];
    EXPECT_EQ(p.level, w.currentLeague.level);
    EXPECT_GE(p.contractYears, 4);
    EXPECT_LE(p.contractYears, 6);
    EXPECT_EQ(p.salary, playerWage(p.fs, p.ts, p.level));
    // Exactly one box: the newcomer in slot 29 is announced and the rest of the squad is passed
    // over.
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_EQ(port.boxes[0].title, "Dorostenec");
    EXPECT_EQ(port.boxes[0].text,
              "Z dorostu se k prvnímu týmu připojil brankář " + playerDisplayName(name) + ".");
    // In batch simulation nobody is told.
    w.simulationMode = true;
    generateSquadPlayer(w, names, team, true, 29, "U", 25, 2, "");
    giveFirstContracts(w, team, true);
    EXPECT_EQ(port.boxes.size(), 1u);
}

TEST_F(Ageing, TheComputerPutsItsBestAvailablePlayersInTheElevenAndOnTheBench) {
    Ttym team = world().leagueTeams[2];
    Thrac& star = team.players[20];
    star.position = "U";
    star.fs = star.ts = 49;
    star.name = "Hvězda ,Nová*9";
    Thrac& injured = team.players[21];
    injured = star;
    injured.name = "Zraněný ,Hráč*9";
    // One point better than the star he was copied from, so strength cannot explain his place
    // below the bench; being unavailable does.
    injured.ts = 50;
    injured.unavailable = 3;
    pickComputerLineup(team);
    EXPECT_LE(playerSlotByName(team, "Hvězda ,Nová*9"), 11);
    EXPECT_GE(playerSlotByName(team, "Zraněný ,Hráč*9"), 17);
}

TEST_F(Ageing, TheWholeWorldTurnsOverWithUniqueNamesAndSquadsWithinBounds) {
    World& w = world();
    SeasonEndNameSet names = seasonEndNames(w);
    // Ageing comes first, since retirement during the turnover depends on the raised age.
    agePlayers(w);
    turnOverSquads(w, names);
    // Shared by the checks of both loops, so a name may occur once in the whole world, not just
    // once in a squad.
    std::set<std::string> seen;
    auto check = [&](const Ttym& team, bool user) {
        const int32_t n = playerCount(team);
        EXPECT_EQ(contiguousSquadSize(team), n) << team.key.str();
        EXPECT_GE(n, 23) << team.key.str();
        // The user's squad has no upper bound here because resizeSquad does not trim it.
        if (!user) {
            EXPECT_LE(n, 26) << team.key.str();
        }
        EXPECT_EQ(team.players[1].position.str(), "B") << team.key.str();
        for (int32_t s = 1; s <= n; ++s) {
            const Thrac& p = team.players[size_t(s)];
            EXPECT_TRUE(seen.insert(p.name.str()).second) << p.name.str();
            EXPECT_GE(p.fs, 0);
            EXPECT_LE(p.fs, 50);
        }
    };
    for (int32_t s = 1; s <= w.currentLeague.clubCount; ++s)
        check(w.leagueTeams[size_t(s)], s == w.userTeamSlot);
    for (const auto& [key, stored] : w.teamStore) check(stored->team(), false);
}

}  // namespace
}  // namespace kvr
