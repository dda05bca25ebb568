/*
 * Checks what the engine prepares before kick-off: attack and incident minutes, attacking
 * percentages, match type, short names, formation grids and a cleared match state. Tests of
 * setupMatch put the seed, teams and settings into an EngineFixture before the call, because the
 * call derives its results from them, and then read the engine's fields. The layout, the ordering
 * of starters and the check for losing a starter are called directly on prepared teams. Sides,
 * player slots and minute lists count from 1.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "match/match_engine.h"
#include "match_fixtures.h"

namespace kvr::test {
namespace {

using test::EngineFixture;
using test::makePlayer;
using test::makeTeam;

// Runs many seeds over even and lopsided pairings, since the rules on spacing must hold for any
// schedule drawn and not just for a typical one.
TEST(MatchSetup, SeededScheduleKeepsAttacksApart) {
    for (int fsHome : {0, 10, 30, 50}) {
        for (uint32_t seed = 1; seed <= 300; ++seed) {
            EngineFixture f(fsHome, 50 - fsHome);
            f.random.setSeed(seed);
            // Even seeds play with home advantage and odd ones without it, so both ways of
            // counting attacks are covered.
            f.engine.homeAdvantage = seed % 2 == 0;
            f.engine.setupMatch();
            std::vector<int> attacks;
            for (int side = 1; side <= 2; ++side) {
                ASSERT_LE(f.engine.attackCount[side], 20);
                for (int i = 1; i <= 35; ++i) {
                    const int m = f.engine.attackMinutes[side][i];
                    // Minutes fill the list from the front and the rest stays 0. A count may also
                    // be negative for a much weaker side, and then the whole list must be 0.
                    if (i <= f.engine.attackCount[side]) {
                        ASSERT_GE(m, 1);
                        ASSERT_LE(m, 90);
                        // Both sides go into one list, because an attack must keep its distance
                        // from the opponent's attacks as well as from its own side's. A difference
                        // above 1 leaves at least one free minute between two attacks.
                        attacks.push_back(m);
                    } else {
                        ASSERT_EQ(m, 0);
                    }
                }
            }
            for (size_t i = 0; i < attacks.size(); ++i)
                for (size_t j = i + 1; j < attacks.size(); ++j)
                    ASSERT_GT(std::abs(attacks[i] - attacks[j]), 1) << "seed " << seed;
            std::set<int> incidents;
            for (int side = 1; side <= 2; ++side)
                for (int i = 1; i <= 3; ++i) {
                    const int m = f.engine.incidentMinutes[side][i];
                    // 0 marks an unused incident slot, so several of them are no clash.
                    if (m == 0) continue;
                    ASSERT_TRUE(incidents.insert(m).second) << "two incidents in minute " << m;
                    // Incidents keep the same distance from attacks, but among themselves they
                    // only need different minutes, so 30 and 31 may both be used.
                    for (int a : attacks) ASSERT_GT(std::abs(a - m), 1);
                }
        }
    }
}

// The table holds the counts before the random extra attack, so each seed may end on the listed
// numbers or one above them for a single side.
TEST(MatchSetup, AttackCountsFromStrength) {
    struct Case {
        int fsHome, fsAway;
        bool homeAdvantage;
        int home, away;  // before the random extra attack
    };
    const Case cases[] = {
        {30, 30, false, 6, 6}, {30, 30, true, 7, 5},  // 6 and 5, home gets a seventh
        {50, 0, true, 19, 0},  // 18 + 1 for being ahead at home; the away count is negative
        {50, 0, false, 18, 0}, {0, 50, true, 0, 17},
        {31, 30, false, 7, 5},  // 6 and 5 differ by one: the larger gains
    };
    for (const Case& c : cases) {
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            EngineFixture f(c.fsHome, c.fsAway);
            f.engine.homeAdvantage = c.homeAdvantage;
            f.random.setSeed(seed);
            f.engine.setupMatch();
            // The difference to the table is the random extra, for example 7 - 6 = 1 when an even
            // match gives the home side one more.
            const int extraHome = f.engine.attackCount[1] - c.home;
            const int extraAway = f.engine.attackCount[2] - c.away;
            SCOPED_TRACE(testing::Message() << c.fsHome << " vs " << c.fsAway << " seed " << seed);
            EXPECT_TRUE(extraHome == 0 || extraHome == 1);
            // An away count listed as 0 can be negative in the engine, so any value up to 0
            // passes, but it must not gain the extra attack.
            EXPECT_TRUE(extraAway == 0 || (extraAway == 1 && c.away > 0) || (c.away == 0 && extraAway <= 0));
            // A negative away difference is counted as 0 here; added as it is, it could hide an
            // extra attack that was given to the home side.
            EXPECT_LE(extraHome + (extraAway > 0 ? extraAway : 0), 1);
        }
    }
}

// Grid cells are read as [column][row] and hold the player's slot, or 0 when empty. Defenders
// stand in row 5, midfielders in row 3 and forwards in row 1.
TEST(MatchSetup, LayoutPlacesLinesByTheirSize) {
    EngineFixture f;
    Ttym& t = f.engine.matchTeams[1];
    // 5 defenders (one of them a goalkeeper moved out), 3 midfielders, 2 forwards.
    const char* letters[] = {"", "B", "O", "O", "O", "O", "B", "Z", "Z", "Z", "U", "U"};
    // Slot 1 is left as the fixture made it. Slot 6 gets "B" outside the goalkeeper's slot and
    // must be laid out with the defenders.
    for (int s = 2; s <= 11; ++s) t.players[s].position = letters[s];
    f.engine.layoutFormation();
    // A reference, so the checks after each later layoutFormation see the new grid.
    const Grid& g = f.engine.formationGrid[1];
    // Slots fill a line's columns in ascending order: five take 1, 3, 4, 5 and 7, three take 3, 4
    // and 5, and two take 3 and 5.
    EXPECT_EQ(g[1][5], 2);
    EXPECT_EQ(g[3][5], 3);
    EXPECT_EQ(g[4][5], 4);
    EXPECT_EQ(g[5][5], 5);
    EXPECT_EQ(g[7][5], 6);
    EXPECT_EQ(g[3][3], 7);
    EXPECT_EQ(g[4][3], 8);
    EXPECT_EQ(g[5][3], 9);
    EXPECT_EQ(g[3][1], 10);
    EXPECT_EQ(g[5][1], 11);
    // A sent-off forward leaves a lone forward in column 4; an injured one is left off too.
    t.players[10].sentOffInMatch = true;
    t.players[7].injury = 2;
    f.engine.layoutFormation();
    EXPECT_EQ(g[4][1], 11);
    EXPECT_EQ(g[3][3], 8);
    EXPECT_EQ(g[5][3], 9);
    // Slot 8 stood here before, so this fails if a new layout does not clear the old one.
    EXPECT_EQ(g[4][3], 0);
    // Six in a line: the whole line stays off the grid; an empty line leaves its row empty.
    for (int s = 2; s <= 7; ++s) t.players[s].position = "O";
    t.players[7].injury = 0;
    t.players[10].sentOffInMatch = false;
    for (int s = 8; s <= 11; ++s) t.players[s].position = "Z";
    f.engine.layoutFormation();
    for (int c = 0; c <= 8; ++c) {
        EXPECT_EQ(g[c][5], 0);
        EXPECT_EQ(g[c][1], 0);
    }
    // Slots 8 to 11 are now four midfielders, and a line of four starts in column 1.
    EXPECT_EQ(g[1][3], 8);
}

TEST(MatchSetup, OrderStartersByLineIsStable) {
    Ttym t = makeTeam(1, "X");
    const char* letters[] = {"", "B", "U", "Z", "O", "U", "O", "Z", "O", "Z", "O", "Z"};
    for (int s = 2; s <= 11; ++s) {
        t.players[s].position = letters[s];
        // The name records the original slot, so the order after sorting can be read from the
        // names.
        t.players[s].name = std::string("P") + std::to_string(s);
    }
    MatchEngine::orderStartersByLine(t);
    // Defenders 4, 6, 8, 10 come first, then midfielders 3, 7, 9, 11 and forwards 2, 5. Within a
    // line the old order stays, which an unstable sort would not promise.
    const int expected[] = {0, 1, 4, 6, 8, 10, 3, 7, 9, 11, 2, 5};
    for (int s = 2; s <= 11; ++s) EXPECT_EQ(t.players[s].name.str(), fmt::format("P{}", expected[s]));
    // Slot 12 is no starter and must keep its player.
    EXPECT_EQ(t.players[12].name, "Jan ,XPlayer12");
}

// The cases fit a rule on the formation that remains: 3-4-3 may lose a defender, as 2-4-3 can
// play, while 1-5-3, 4-1-4, 5-4-0 and 6-2-1 are refused. So a line of six blocks a loss in another
// line, though that line alone could spare a player.
TEST(MatchSetup, CanLoseStarterTable) {
    struct Case {
        int o, z, u;
        const char* who;
        bool expected;
    };
    const Case cases[] = {
        {3, 4, 3, "O", true},  {2, 5, 3, "O", false}, {4, 2, 4, "Z", false}, {4, 4, 2, "Z", true},
        {5, 4, 1, "U", false}, {4, 3, 3, "Z", true},  {5, 3, 2, "U", true},  {6, 3, 1, "Z", false},
        {5, 4, 1, "Z", true},  {6, 2, 2, "U", false}, {5, 3, 2, "Z", true},  {4, 4, 2, "B", true},
    };
    for (const Case& c : cases) {
        EngineFixture f;
        Ttym& t = f.engine.matchTeams[1];
        int s = 2;
        for (int i = 0; i < c.o; ++i) t.players[s++].position = "O";
        for (int i = 0; i < c.z; ++i) t.players[s++].position = "Z";
        for (int i = 0; i < c.u; ++i) t.players[s++].position = "U";
        // The three line sizes must add up to ten outfield players, which fill slots 2 to 11.
        ASSERT_EQ(s, 12);
        // No outfield player has "B" in the table, so that case keeps slot 1 and asks about the
        // goalkeeper. For the other letters the last matching slot is used.
        int slot = 1;
        for (int k = 2; k <= 11; ++k)
            if (t.players[k].position == c.who) slot = k;
        EXPECT_EQ(f.engine.canLoseStarter(1, slot), c.expected)
            << c.o << "-" << c.z << "-" << c.u << " " << c.who;
    }
    // Unavailable players do not count.
    EngineFixture f;
    f.engine.matchTeams[1].players[10].injury = 1;  // 4-4-2 becomes 4-4-1
    // With slot 10 out, slot 11 is the last forward left, so losing him would give 4-4-0.
    EXPECT_FALSE(f.engine.canLoseStarter(1, 11));
}

TEST(MatchSetup, ResultClassAndAttackingPercentages) {
    struct Case {
        int strengthGap;  // home minus away strength, in units of 22
        bool homeAdvantage;
        int resultClass, home, away;
    };
    const Case cases[] = {
        {0, true, 0, 50, 40},    // d' = 0 is even: home keeps 50; away 50 - 10
        {-1, true, -1, 50, 40},  // d' = 2 even
        {-2, true, -1, 50, 50},  // d' = 3: home 40 -> 50; away 60 -> 50
        {-7, true, -3, 20, 70},  // d' = 8: home 20; away 80 - 10
        {-6, false, -2, 20, 80}, {-3, false, -1, 40, 60},
        {3, true, 1, 70, 30},                            // d' = 3: 60 + 10; away 40 - 10
        {10, false, 3, 90, 10},  {9, true, 2, 100, 10},  // d' = 9: 90 + 10; away stays at 10
    };
    for (const Case& c : cases) {
        EngineFixture f(30, 30);
        // Raise the stronger side's starters so the strength difference is exactly the gap.
        Ttym& stronger = f.engine.matchTeams[c.strengthGap >= 0 ? 1 : 2];
        // The gap becomes points of fs, at most 20 for each starter, which takes a 30 up to 50. A
        // gap of -7 is 154 points, seven times 20 and then 14. The largest gap, 10, needs 220 and
        // uses all eleven starters; a bigger one would not fit and the loop would end with points
        // left over.
        int left = std::abs(c.strengthGap) * 22;
        for (int s = 1; s <= 11 && left != 0; ++s) {
            const int step = std::min(left, 20);
            stronger.players[s].fs = static_cast<int8_t>(stronger.players[s].fs + step);
            left -= step;
        }
        f.engine.homeAdvantage = c.homeAdvantage;
        f.engine.setupMatch();
        SCOPED_TRACE(testing::Message() << "d " << c.strengthGap << (c.homeAdvantage ? " home" : " neutral"));
        EXPECT_EQ(f.engine.resultClass, c.resultClass);
        EXPECT_EQ(f.engine.matchTeams[1].aggression, c.home);
        EXPECT_EQ(f.engine.matchTeams[2].aggression, c.away);
    }
    // The user's team keeps its own percentage.
    EngineFixture f;
    f.engine.settings.userTeamId = 101;
    f.engine.matchTeams[1].aggression = 70;
    f.engine.setupMatch();
    // The 70 survives, while the opponent still gets the 40 of an even match with home advantage.
    EXPECT_EQ(f.engine.matchTeams[1].aggression, 70);
    EXPECT_EQ(f.engine.matchTeams[2].aggression, 40);
}

TEST(MatchSetup, MatchTypeFromTheDay) {
    struct Case {
        const char* code;
        int cupIndex;
        bool tournament;
        const char* type;
    };
    // A tournament day gives "m" whatever its code. "p" with cup index 2 becomes "c", but a cup
    // index alone changes nothing: "r" and "l" with index 0 keep their codes.
    const Case cases[] = {{"l", -1, false, "l"}, {"n", -1, false, "n"}, {"euro", -1, true, "m"},
                          {"p", 2, false, "c"},  {"r", 0, false, "r"},  {"l", 0, false, "l"}};
    for (const Case& c : cases) {
        EngineFixture f;
        f.engine.settings.dayCode = c.code;
        f.engine.settings.cupIndex = static_cast<int8_t>(c.cupIndex);
        f.engine.settings.tournamentDay = c.tournament;
        f.engine.setupMatch();
        EXPECT_EQ(f.engine.matchType, c.type) << c.code << " " << c.cupIndex;
    }
}

TEST(MatchSetup, SynthesizedTeamsGetShortNameAndSkillNoise) {
    struct Case {
        const char* name;
        const char* shortName;
    };
    // The last word becomes the short name, and a final single letter takes the word before it
    // along, so "Slavia Praha B" gives "Praha B". A name of one word stays, cut to 20 characters.
    const Case cases[] = {{"FC Sparta", "Sparta"},
                          {"Slavia Praha B", "Praha B"},
                          {"AC", "AC"},
                          {"Sportovní klub Žďár", "Žďár"},
                          {"Bohemians 1905", "1905"},
                          {"ABCDEFGHIJKLMNOPQRSTUVWXY", "ABCDEFGHIJKLMNOPQRST"}};
    for (const Case& c : cases) {
        EngineFixture f;
        Ttym& t = f.engine.matchTeams[1];
        // A value of 0 for the player in slot 1, together with a team outside the club table,
        // makes setupMatch treat the team as synthesized.
        t.players[1].value = 0;
        t.shortName = "";
        t.name = c.name;
        f.engine.settings.inClubTable[1] = false;
        f.engine.setupMatch();
        EXPECT_EQ(t.shortName, c.shortName) << c.name;
    }
    // A national team (synthesized) gets skill noise of at most one point; a club in a league's
    // table keeps its skills and short name.
    EngineFixture f;
    f.engine.settings.dayCode = "r";
    f.engine.settings.nationalTeam = {false, true, true};
    // Both sides are marked as national teams and both have the value 0 in slot 1; the club table
    // is what sets them apart. Index 0 is unused, so side 1 is outside the table and side 2 in it.
    f.engine.settings.inClubTable = {false, false, true};
    f.engine.matchTeams[1].players[1].value = 0;
    f.engine.matchTeams[2].players[1].value = 0;
    f.engine.matchTeams[1].shortName = "";
    f.engine.setupMatch();
    EXPECT_EQ(f.engine.matchTeams[1].shortName, "Team H");  // type "r": the name's first 20 characters
    int changed = 0;
    for (int s = 1; s <= 19; ++s) {
        const Thrac& p = f.engine.matchTeams[1].players[s];
        // The two deviations are added, so a player may move by one point in fs or in ts but not
        // in both.
        EXPECT_LE(std::abs(p.fs - 30) + std::abs(p.ts - 30), 1);
        changed += (p.fs != 30 || p.ts != 30);
        EXPECT_EQ(f.engine.matchTeams[2].players[s].fs, 30);
    }
    // Without this the limit above would also pass if no noise were added at all.
    EXPECT_GT(changed, 0);
}

TEST(MatchSetup, ResetsThePreviousMatch) {
    EngineFixture f;
    // The first call creates a finished set-up; the lines after it leave traces of a played match
    // in the engine, the match record and the players, and the second call must remove them all.
    f.engine.setupMatch();
    f.engine.minute = 77;
    f.engine.redCardGiven[2] = true;
    f.engine.substitutionCount[1] = 3;
    f.engine.substitutionRows[1][1].onName = "x";
    f.engine.currentMatch.sides[1].shots = 9;
    f.engine.addMatchEvent(1, "A ,B", 3, 1);
    f.engine.matchTeams[1].players[4].bookedInMatch = true;
    f.engine.setupMatch();
    EXPECT_EQ(f.engine.minute, 0);
    EXPECT_FALSE(f.engine.redCardGiven[2]);
    EXPECT_EQ(f.engine.substitutionCount[1], 0);
    EXPECT_TRUE(f.engine.substitutionRows[1][1].onName.empty());
    EXPECT_EQ(f.engine.currentMatch.sides[1].shots, 0);
    EXPECT_TRUE(f.engine.currentMatch.teams[1].events.empty());
    // Bookings are kept on the team's players and not in the match record, so resetting that
    // record alone would carry this one into the next match.
    EXPECT_FALSE(f.engine.matchTeams[1].players[4].bookedInMatch);
    EXPECT_EQ(f.engine.pitchGrid[1], f.engine.formationGrid[1]);
    EXPECT_EQ(f.engine.zoneBounds[2][3].columnFrom, 3);
    EXPECT_EQ(f.engine.zoneBounds[2][3].columnTo, 5);
    EXPECT_EQ(f.engine.zoneBounds[2][3].rowFrom, 4);
    EXPECT_EQ(f.engine.zoneBounds[2][3].rowTo, 6);
}

}  // namespace
}  // namespace kvr::test
