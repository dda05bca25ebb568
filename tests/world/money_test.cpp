/*
 * Checks the formulas that turn league level, money ratio and squad skill into prizes, balances,
 * ticket prices, match costs and stadium levels. Apart from the capacity check, the tests start
 * from setUpOneLeagueWorld, which takes the level, the ratio's numerator and denominator, and in
 * some calls the number of teams. It must run before useLowerLeague or any change to the teams,
 * since these build on its world. Inputs are often picked to sit on a threshold or a fraction, so
 * that a changed comparison or rounding shows up.
 */
#include <gtest/gtest.h>

#include "core/arith.h"
#include "core/error.h"
#include "formula_fixtures.h"
#include "world/money.h"
#include "world/strength.h"

namespace kvr::test {
namespace {

// A second league of the country (index 2), made the user's league.
void useLowerLeague(int level) {
    World& w = world();
    // A copy, not a reference, because the insert below may move the leagues in memory.
    Tliga lower = w.leagues[1];
    lower.code = "cze2";
    lower.level = int8_t(level);
    lower.promotionTargets = "cze1";
    lower.moneyFraction = {1, 4};
    // Going in at index 2 pushes later leagues up by one, and the country's league list then
    // refers to that index.
    w.leagues.insert(w.leagues.begin() + 2, lower);
    w.countries[0].leagues.push_back(2);
    w.currentLeague = lower;
}

// The factor for level 1 is 28 up to a ratio of 0.5 and 40 in the case above it, 2/3; level 2 at
// 2/3 gives 12.
TEST(MoneyScaling, ScaleByLeague) {
    setUpOneLeagueWorld(1, 1, 2);
    EXPECT_EQ(scaleByLeague(1000), 28000);  // ratio 0.5 is not above 0.5
    setUpOneLeagueWorld(1, 2, 3);
    EXPECT_EQ(scaleByLeague(1000), 40000);
    setUpOneLeagueWorld(2, 2, 3);
    EXPECT_EQ(scaleByLeague(1000), 12000);
    // A level-1 second division still looks at the top league's ratio.
    setUpOneLeagueWorld(1, 2, 3);
    // The lower league's own ratio is 1/4, which would give 28000. Getting 40000 proves that the
    // top league's 2/3 decides.
    useLowerLeague(1);
    EXPECT_EQ(scaleByLeague(1000), 40000);
    // 60,000,000 × 40 is 2.4 billion, above the 32-bit limit of 2,147,483,647.
    EXPECT_THROW(scaleByLeague(60000000), Error);  // out of 32 bits: an error, not a wrapped sum
}

TEST(MoneyScaling, Ratios) {
    setUpOneLeagueWorld(1, 3, 4);
    useLowerLeague(2);
    EXPECT_DOUBLE_EQ(currentLeagueMoneyRatio(), 0.25);
    EXPECT_DOUBLE_EQ(topLeagueMoneyRatio(), 0.75);
    EXPECT_DOUBLE_EQ(topLeagueMoneyRatioOf(world().leagues[2]), 0.75);
    EXPECT_EQ(scaleByTopLeagueRatio(world().leagues[2], 1000001), 750001);  // 750,000.75
    EXPECT_EQ(scaleByTopLeagueRatio(world().leagues[2], 2), 2);             // 1.5 to even
}

// The last place gets one share and each place above it one more. With 20 teams a share is
// 1,500,000, so place 10 gets 11 shares, 16,500,000. With 16 teams the share is multiplied by
// 20/16: at level 2 that is 1.25 × 25,000 = 31,250.
TEST(LeaguePrizeMoney, FallsLinearlyWithThePlace) {
    setUpOneLeagueWorld(1, 1, 1, 20);
    EXPECT_EQ(leaguePrizeMoney(1), 30000000);
    EXPECT_EQ(leaguePrizeMoney(20), 1500000);
    EXPECT_EQ(leaguePrizeMoney(10), 16500000);
    setUpOneLeagueWorld(2, 1, 1, 16);
    EXPECT_EQ(leaguePrizeMoney(16), 31250);
    setUpOneLeagueWorld(3, 1, 2, 16);
    EXPECT_EQ(leaguePrizeMoney(1), roundEven(0.5 * 1.25 * 16 * 2500));
    setUpOneLeagueWorld(1, 1, 1, 16);
    useLowerLeague(1);                       // level 1, lower division, ratio 1/4
    EXPECT_EQ(leaguePrizeMoney(16), 62500);  // 0.25 × 20/16 × 200,000
}

TEST(StartingBalance, TwiceTheValueOfTheTeamAverage) {
    setUpOneLeagueWorld(1);
    // Eleven players with both skills at 40 sum to 880, and 880 / 22 is the average of 40.
    Ttym t = makeSquad("BOOOOZZZZUU", 40);
    ASSERT_EQ(teamStrength(t), 880);
    EXPECT_EQ(startingBalance(t), 10800000);
    // One point less gives 879 / 22 = 39.95. Dividing by a float keeps the fraction, so the test
    // would catch an average rounded to 40 or cut to 39.
    t.players[1].ts = 39;  // 879 / 22 as a fraction
    EXPECT_EQ(startingBalance(t), 2 * playerValue(1, 879 / 22.0f, 879 / 22.0f));
    t.key = "unknown";
    EXPECT_THROW(startingBalance(t), Error);
}

// One row of the price table: the league's level, division and money ratio, the squad's average
// skill, and the three prices expected.
struct TicketCase {
    int level;
    bool lowerDivision;
    int average;
    int numerator, denominator;
    uint16_t league, cup, continental;
};

TEST(TicketPrices, ByLevelAndAverage) {
    // The expected prices agree with P and C in the row comments: in the first row 4 × 1,032 =
    // 4,128 stands as 4,100 for the league, and 4 × 2,120 = 8,480 as 8,500 for continental
    // matches.
    const TicketCase cases[] = {
        {1, false, 40, 1, 1, 4100, 2900, 8500},  // P = 56,800 div 55 = 1,032, C = 2,120
        {1, false, 30, 1, 1, 3800, 2700, 8200},  // below 35: P = 960, C = 2,044
        {1, false, 35, 1, 1, 3800, 2700, 8200},  // 35: 52,800 div 55 = 960 as well
        {1, true, 40, 1, 1, 2100, 1400, 4200},   // halved: P = 516, C = Round(1,060) = 1,060
        {2, false, 29, 1, 1, 200, 200, 1500},    // P = 54, C = trunc(7.35 × 50) = 367
        {2, false, 40, 1, 1, 700, 500, 2600},    // P = 9,000 div 55 = 163, C = 638
        {3, false, 20, 1, 1, 100, 100, 1300},    // P = 24, C = 323
        {3, false, 45, 1, 2, 100, 100, 1400},    // P = trunc(27.27) = 27 at ratio 1/2, C = 342
        // 0.6 x 18² = 194.4 exactly: P = 11,220 div 55 = 204, C = trunc(714.14) = 714, at every
        // spelling of the ratio 1/2.
        {2, false, 48, 1, 2, 800, 600, 2900},
        {2, false, 48, 2, 4, 800, 600, 2900},
        {2, false, 48, 3, 6, 800, 600, 2900},
        {2, false, 48, 4, 8, 800, 600, 2900},
    };
    for (const auto& c : cases) {
        setUpOneLeagueWorld(c.level, c.numerator, c.denominator);
        Tliga league = world().leagues[1];
        // Only the local copy gets a promotion target; the league in the world remains a top
        // division.
        if (c.lowerDivision) league.promotionTargets = "cze1";
        Ttym t = makeSquad("BOOOOZZZZUU", c.average);
        ASSERT_EQ(teamAverage(t), c.average);
        setTicketPrices(t, league);
        SCOPED_TRACE(::testing::Message() << "level " << c.level << ", average " << c.average << ", ratio "
                                          << c.numerator << "/" << c.denominator);
        EXPECT_EQ(t.ticketPrices[0], c.league);
        EXPECT_EQ(t.ticketPrices[1], c.cup);
        EXPECT_EQ(t.ticketPrices[2], c.continental);
    }
}

// The league rate is 4100 / 500 = 8.2, and the cup rate is 8500 / 500 = 17, so it follows the
// continental price and not the cup price of 2900. The league cost scales with the ratio 3/4 and
// falls to a quarter with each level, while the cup cost stays fixed.
TEST(MatchIncomeRates, FromTheUsersTicketsAndLeague) {
    for (int level : {1, 2, 3}) {
        setUpOneLeagueWorld(level, 3, 4);
        World& w = world();
        w.leagueTeams[1].ticketPrices = {4100, 2900, 8500};
        setMatchIncomeRates();
        EXPECT_DOUBLE_EQ(double(w.leagueMatchCostRate), 8.2);
        EXPECT_DOUBLE_EQ(double(w.cupMatchCostRate), 17.0);
        EXPECT_EQ(w.leagueMatchCost, level == 1 ? 7500 : level == 2 ? 1875 : 469);  // 468.75
        EXPECT_EQ(w.cupMatchCost, 100000);
    }
}

// The last two rows lie above the table's range, a mean of 50, and get level 0.
TEST(StadiumLevels, FromTheMeanSkillsOfTheEleven) {
    const struct {
        int level, mean;
        int8_t expected;
    } cases[] = {
        {1, 20, 5}, {1, 42, 5}, {1, 43, 6}, {1, 44, 6}, {1, 45, 7}, {1, 46, 7}, {1, 47, 8}, {1, 50, 8},
        {2, 31, 1}, {2, 32, 2}, {2, 34, 2}, {2, 35, 3}, {2, 37, 3}, {2, 38, 4}, {2, 40, 4}, {2, 41, 5},
        {2, 42, 5}, {3, 43, 6}, {3, 47, 6}, {3, 50, 6}, {2, 51, 0}, {1, 60, 0},
    };
    for (const auto& c : cases) {
        setUpOneLeagueWorld(c.level, 1, 1, 1);
        World& w = world();
        w.leagueTeams[1] = makeSquad("BOOOOZZZZUU", c.mean);
        // For means above 40 the technical skill is held at 30, so the expected pitch level can
        // come only from the other skill.
        for (int s = 1; s <= 11; ++s) w.leagueTeams[1].players[s].ts = int8_t(c.mean > 40 ? 30 : c.mean);
        initStadiumLevels();
        EXPECT_EQ(w.leagueTeams[1].pitch, c.expected) << c.level << " " << c.mean;
    }
    // Facilities come from the technical skill: level 2, TS 30 -> 1, TS 36 -> 3.
    setUpOneLeagueWorld(2, 1, 1, 1);
    world().leagueTeams[1] = makeSquad("BOOOOZZZZUU", 36);
    for (int s = 1; s <= 11; ++s) world().leagueTeams[1].players[s].fs = 30;
    initStadiumLevels();
    EXPECT_EQ(world().leagueTeams[1].pitch, 1);
    EXPECT_EQ(world().leagueTeams[1].facilities, 3);
}

TEST(StadiumLevels, SharedStadiumsTakeTheBestLevels) {
    setUpOneLeagueWorld(1, 1, 1, 3);
    World& w = world();
    for (int i = 1; i <= 3; ++i) w.leagueTeams[i] = makeSquad("BOOOOZZZZUU", 40);
    w.leagueTeams[1].stadiumName = "Sdileny";
    w.leagueTeams[1].pitch = 5;
    w.leagueTeams[1].facilities = 6;
    w.leagueTeams[2].stadiumName = "Sdileny";
    w.leagueTeams[2].pitch = 3;
    w.leagueTeams[2].facilities = 3;
    w.leagueTeams[3].stadiumName = "Jiny";
    initStadiumLevels();
    EXPECT_EQ(w.leagueTeams[2].pitch, 5);
    EXPECT_EQ(w.leagueTeams[2].facilities, 6);
    EXPECT_EQ(w.leagueTeams[3].pitch, 5);  // own levels from the table (mean 40)
    EXPECT_EQ(w.leagueTeams[3].facilities, 5);

    // A team whose levels are set keeps them, yet can take a better shared stadium's levels.
    w.leagueTeams[1].pitch = 2;
    w.leagueTeams[1].facilities = 2;
    w.leagueTeams[3].stadiumName = "Sdileny";
    w.leagueTeams[3].pitch = 8;
    w.leagueTeams[3].facilities = 8;
    w.leagueTeams[2].pitch = 1;
    w.leagueTeams[2].facilities = 1;
    initStadiumLevels();
    // The best levels belong to the last slot, so the earlier two must be raised as well; a single
    // pass that looked only at preceding teams would miss them.
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(w.leagueTeams[i].pitch, 8) << i;
        EXPECT_EQ(w.leagueTeams[i].facilities, 8) << i;
    }
}

// The larger results fit the fifth power divided by 10,000: 30 gives 24,300,000 / 10,000 = 2430.
// For 10 that would be just 10, so the minimum of 400 applies.
TEST(SynthesizedCapacity, NeverBelow400) {
    EXPECT_EQ(synthesizedCapacity(30), 2430);
    EXPECT_EQ(synthesizedCapacity(10), 400);
    EXPECT_EQ(synthesizedCapacity(0), 400);
    EXPECT_EQ(synthesizedCapacity(50), 31250);
}

}  // namespace
}  // namespace kvr::test
