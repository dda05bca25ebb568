#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <random>

#include "core/error.h"
#include "formula_fixtures.h"
#include "world/lookups.h"
#include "world/scripted_ui_port.h"
#include "world/strength.h"

namespace kvr::test {
namespace {

TEST(TeamStrength, BestElevenOfTheFormation) {
    // One goalkeeper, four defenders, four midfielders, no forwards: the two forward places of the
    // 4-4-2 add nothing.
    EXPECT_EQ(teamStrength(makeSquad("BOOOOZZZZ", 20)), 9 * 40);

    Ttym t = makeSquad("BOOOOZZZZ", 20);
    t.players[10] = makePlayer("Z ,10", "Z", 40, 40);  // a fifth midfielder, better than the rest
    t.players[11] = makePlayer("O ,11", "O", 10, 10);  // a fifth defender, worse than the rest
    // Formation from slots 2..11: 5 defenders, 5 midfielders, no forward places.
    EXPECT_EQ(teamStrength(t), 40 + 4 * 40 + 20 + 4 * 40 + 80);

    Ttym f = makeSquad("BOOOOZZZZUU", 20);
    f.players[10].position = "Z";
    f.players[11].position = "Z";  // 4-6-0 letters, but the squad holds forwards only as reserves
    f.players[12] = makePlayer("U ,12", "U", 50, 50);
    // Six midfield letters: a group never has more than five places; no forward place.
    EXPECT_EQ(teamStrength(f), 40 + 4 * 40 + 5 * 40);
}

TEST(TeamStrength, StopsAtTheFirstEmptySlot) {
    Ttym t = makeSquad("BOOOOZZZZUUBOZZU", 25);
    t.players[5] = Thrac{};
    EXPECT_EQ(teamStrength(t), 4 * 50);
}

TEST(TeamStrength, BetterBenchPlayersReplaceWeakerStarters) {
    Ttym t = makeSquad("BOOOOZZZZUU", 20);
    t.players[12] = makePlayer("B2", "B", 30, 30);
    t.players[13] = makePlayer("Z2", "Z", 25, 25);  // beats a starting midfielder
    t.players[14] = makePlayer("Z3", "Z", 25, 25);  // and a second one
    t.players[15] = makePlayer("U2", "U", 20, 20);  // equal to the forwards: not kept
    EXPECT_EQ(teamStrength(t), 60 + 4 * 40 + 2 * 40 + 2 * 50 + 2 * 40);
}

TEST(TeamStrength, Averages) {
    Ttym t = makeSquad("BOOOOZZZZUU", 40);
    t.players[1].ts = 39;  // 10 × 80 + 79
    ASSERT_EQ(teamStrength(t), 879);
    EXPECT_EQ(teamAverage(t), 39);
    EXPECT_EQ(teamAverageRounded(t), 40);
    EXPECT_NEAR(teamAverageFloat(t), 39.9545, 1e-4);
}

TEST(TeamStrength, FollowsSkillChangesAsTheFullCount) {
    // Equal sums at the groups' floors, a forward place left open (a goalkeeper's letter among the
    // starters), a group without places (six midfield letters, forwards on the bench) and bench
    // players around each floor; small steps keep crossing the floors.
    for (const char* letters : {"BOOOOZZZZUBZOOZZB", "BOOOOZZZZZZUOUZB"}) {
        Ttym t = makeSquad(letters, 20);
        const int n = int(std::strlen(letters));
        for (int s = 1; s <= n; ++s) t.players[size_t(s)].fs = int8_t(18 + s % 5);
        std::mt19937 random(37);
        std::array<int32_t, 4> floors{};
        int32_t strength = teamStrength(t, floors);
        int followed = 0;
        for (int step = 0; step < 4000; ++step) {
            Thrac& p = t.players[size_t(1 + random() % unsigned(n))];
            const int32_t before = playerSkillSum(p);
            p.ts = int8_t(std::clamp(p.ts + int(random() % 5) - 2, 3, 40));
            if (followSkillChange(strength, floors, playerPositionIndex(p), before, playerSkillSum(p))) {
                ++followed;
                std::array<int32_t, 4> again{};
                ASSERT_EQ(strength, teamStrength(t, again)) << letters << ", step " << step;
                ASSERT_EQ(floors, again) << letters << ", step " << step;
            } else {
                strength = teamStrength(t, floors);
            }
        }
        EXPECT_GT(followed, 2000) << letters;
    }
}

struct ValueCase {
    int level;
    float a, b;
    int32_t value;
};

TEST(PlayerValue, CurvesOfTheThreeLevels) {
    const ValueCase cases[] = {
        {1, 33, 33, 736000},    {1, 32, 34, 736000}, {1, 40, 40, 5400000}, {1, 45, 45, 36400000},
        {1, 50, 50, 150800000}, {1, 30, 30, 456998}, {1, 10, 10, 1881},    {2, 23, 23, 21920},
        {2, 24, 22, 21920},     {2, 30, 30, 38200},  {2, 40, 40, 1012000}, {2, 50, 50, 14480000},
        {2, 10, 10, 1000},      {3, 20, 20, 10920},  {3, 30, 30, 27440},   {3, 40, 40, 366000},
        {3, 50, 50, 2684000},   {3, 10, 10, 1000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(playerValue(c.level, c.a, c.b), c.value) << c.level << " " << c.a << "/" << c.b;
}

TEST(PlayerValue, BandEdgesAroundTheFloors) {
    // Level 2 between the floor 23 and 30 loses 1,000 per skill point below 60:
    // s 29.5: c = Round(513130.47 / 55) = 9330, 4 × 9330 − 1,000.
    EXPECT_EQ(playerValue(2, 29, 30), 36320);
    EXPECT_EQ(playerValue(2, 30, 30), 38200);  // c = 9556 cut to 9550; no deduction from 30 on
    // Just below a floor the value follows s^5 from the value at the floor.
    EXPECT_EQ(playerValue(1, 32, 33), std::lround(736000 * std::pow(32.5, 5) / std::pow(33.0, 5)));
    EXPECT_EQ(playerValue(2, 22, 23), std::lround(21920 * std::pow(22.5, 5) / std::pow(23.0, 5)));
    EXPECT_EQ(playerValue(3, 19, 20), std::lround(10920 * std::pow(19.5, 5) / std::pow(20.0, 5)));
    // Fractional averages are priced too (a team's mean skill).
    EXPECT_EQ(playerValue(1, 39.5f, 40.5f), 5400000);
}

TEST(PlayerValue, SkillsFarBeyondTheScaleRaiseInsteadOfWrapping) {
    // Level 3 at 127 and 127 gives a curve that fits 32 bits, four times it does not.
    for (int level : {1, 2, 3}) {
        SCOPED_TRACE(level);
        EXPECT_THROW(playerValue(level, 127, 127), Error);
    }
    EXPECT_GT(playerValue(3, 70, 70), 0);
}

TEST(PlayerValue, LevelZeroIsReportedAndValuedAtTheMinimum) {
    ScopedScriptedPort port;
    EXPECT_EQ(playerValue(0, 40, 40), 1000);
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_EQ(port.boxes[0].title, "Chyba");
    EXPECT_EQ(port.boxes[0].text, "Chyba - kvalita je nula");
    EXPECT_EQ(port.boxes[0].button1, "OK");
    EXPECT_EQ(playerValue(4, 40, 40), 1000);
    EXPECT_EQ(port.boxes.size(), 1u);
}

TEST(PlayerWage, ByLevel) {
    const struct {
        int a, b, level;
        int32_t wage;
    } cases[] = {
        {33, 33, 1, 9558}, {40, 40, 1, 70129}, {30, 30, 2, 507},
        {40, 40, 2, 5621}, {20, 20, 3, 130},   {40, 40, 3, 2088},
    };
    for (const auto& c : cases) EXPECT_EQ(playerWage(c.a, c.b, c.level), c.wage) << c.a << " " << c.level;
}

TEST(MinimumSkillOfLevel, Levels) {
    EXPECT_EQ(minimumSkillOfLevel(1), 32);
    EXPECT_EQ(minimumSkillOfLevel(2), 28);
    EXPECT_EQ(minimumSkillOfLevel(3), 15);
    EXPECT_EQ(minimumSkillOfLevel(0), 10);
    EXPECT_EQ(minimumSkillOfLevel(7), 10);
}

TEST(TransferPrice, AgeDiscount) {
    setUpOneLeagueWorld(1);
    const int32_t v = 5400000;  // level 1, 40/40
    const struct {
        int age;
        double h;
    } cases[] = {{17, 1.0},  {30, 1.0},  {31, 0.96}, {32, 0.92}, {33, 0.88}, {34, 0.84}, {35, 0.80},
                 {36, 0.76}, {37, 0.72}, {38, 0.68}, {39, 0.64}, {40, 0.60}, {100, 0.60}};
    for (const auto& c : cases)
        EXPECT_EQ(transferPrice(c.age, 1, 40, 40, 0, 0), int32_t(std::nearbyint(v * c.h * 0.85))) << c.age;
    EXPECT_EQ(transferPrice(25, 1, 40, 40, 0, 0), 4590000);
    EXPECT_EQ(transferPrice(35, 1, 40, 40, 0, 0), 3672000);
    // The value transition after a move up adds rounds × step.
    EXPECT_EQ(transferPrice(25, 1, 40, 40, 10, 20000), int32_t(std::nearbyint((v + 200000) * 0.85)));
}

TEST(TransferPrice, NeverBelowNinetyPercentOfTheUsersLevel) {
    setUpOneLeagueWorld(1);
    const int32_t atLevel1 = transferPrice(25, 1, 40, 40, 0, 0);
    const int32_t level3Only = int32_t(std::nearbyint(366000 * 0.85));
    EXPECT_EQ(transferPrice(25, 3, 40, 40, 0, 0),
              std::max(level3Only, int32_t(std::nearbyint(0.9 * atLevel1))));
    // With a running transition the floor does not apply.
    EXPECT_EQ(transferPrice(25, 3, 40, 40, 1, 0), level3Only);
    // A user in a weaker league: no floor.
    setUpOneLeagueWorld(3);
    EXPECT_EQ(transferPrice(25, 3, 40, 40, 0, 0), level3Only);
    EXPECT_EQ(transferPrice(25, 1, 40, 40, 0, 0), 4590000);

    Thrac p = makePlayer("A ,B", "Z", 40, 40, 35);
    EXPECT_EQ(playerTransferPrice(p, 1), 3672000);
    EXPECT_EQ(computePlayerPrice(p, 1, true), 3672000);
}

TEST(TeamStrengthById, ClubsAndSynthesizedTeams) {
    setUpOneLeagueWorld(1);
    World& w = world();
    w.teamKeys = {"", "klub", "czeregio_0", "czeextra_1"};
    w.clubTeamCount = 2;
    TTeamDescriptor d;
    d.strengths = {10, 20, 30, 40};
    w.countries[0].regionalTeams = {d};
    TTeamDescriptor e;
    e.strengths = {1, 2, 3, 4};
    w.countries[0].extraTeams = {d, e};
    EXPECT_EQ(teamStrengthById(1), 700);
    EXPECT_EQ(teamStrengthById(2), 10 + 80 + 120 + 80);
    EXPECT_EQ(teamStrengthById(3), 1 + 8 + 12 + 8);

    w.teamKeys.push_back("xyzregio_0");
    EXPECT_THROW(teamStrengthById(4), Error);  // unknown country
    w.teamKeys.push_back("czeregio_5");
    EXPECT_THROW(teamStrengthById(5), Error);  // no such entry
}

}  // namespace
}  // namespace kvr::test
