/*
 * Pins down the rounds on which a season's income and salary points fall, and how the current
 * league round follows from the fixtures played. Points are spread evenly: point k of n lies near
 * k * rounds / n, rounded up. The tables fix the cases where the result is one round later than
 * that.
 */
#include "market/season_schedule.h"

#include <gtest/gtest.h>

#include <vector>

#include "market_fixture.h"

namespace kvr {
namespace {

std::vector<int32_t> points(int32_t rounds, int32_t n, int32_t last) {
    std::vector<int32_t> p;
    for (int32_t k = 1; k <= last; ++k) p.push_back(schedulePoint(k, rounds, n));
    return p;
}

// Income has 6 points and salaries 12. The last point can lie one past the season: with 20 rounds
// both lists end at 21, with 30 rounds at 30.
TEST(SchedulePoint, IncomeAndSalaryPointsOfTheLeagueSizes) {
    struct Case {
        int32_t rounds;
        std::vector<int32_t> income, salaries;
    };
    const Case cases[] = {
        {20, {4, 7, 11, 14, 17, 21}, {2, 4, 6, 7, 9, 11, 12, 14, 16, 17, 19, 21}},
        {26, {5, 9, 13, 18, 22, 26}, {3, 5, 7, 9, 11, 13, 16, 18, 20, 22, 24, 26}},
        {30, {5, 10, 15, 20, 25, 30}, {3, 5, 8, 10, 13, 15, 18, 20, 23, 25, 28, 30}},
        {34, {6, 12, 18, 23, 29, 35}, {3, 6, 9, 12, 15, 18, 20, 23, 26, 29, 32, 35}},
        {38, {7, 13, 19, 26, 32, 38}, {4, 7, 10, 13, 16, 19, 23, 26, 29, 32, 35, 38}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(points(c.rounds, 6, 6), c.income) << c.rounds;
        EXPECT_EQ(points(c.rounds, 12, 12), c.salaries) << c.rounds;
    }
}

// For 20 rounds and k = 6, 6 * 20 / 12 is exactly 10, yet the point is 11. Replacing the
// calculation with plain integer rounding would move such points. The last case, 22 rounds and k =
// 2, is ordinary rounding up from 3.67 to 4.
TEST(SchedulePoint, ExactProductFallsOneRoundLaterWhereTheQuotientIsInexact) {
    struct Case {
        int32_t rounds, k, point;
    };
    const Case cases[] = {{10, 6, 6},  {14, 6, 8},  {20, 3, 6},  {20, 6, 11}, {20, 9, 16},
                          {28, 3, 8},  {28, 6, 15}, {28, 9, 22}, {34, 6, 18}, {40, 3, 11},
                          {40, 6, 21}, {40, 9, 31}, {46, 6, 24}, {50, 6, 26}, {22, 2, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(schedulePoint(c.k, c.rounds, 12), c.point) << c.rounds << " " << c.k;
    // For these round counts plain rounding up does hold, even on exact products: 22 rounds and k
    // = 6 give 11.
    for (int32_t rounds : {22, 26, 30, 36, 38})
        for (int32_t k = 1; k <= 11; ++k)
            EXPECT_EQ(schedulePoint(k, rounds, 12), (k * rounds + 11) / 12) << rounds << " " << k;
    EXPECT_EQ(points(30, 12, 11), (std::vector<int32_t>{3, 5, 8, 10, 13, 15, 18, 20, 23, 25, 28}));
}

TEST(SchedulePoint, PointsOnARoundCountTwiceInShortSeasonsAndNeverWithoutRounds) {
    // Six rounds, twelve points: every round takes two of them.
    EXPECT_EQ(pointsOnRound(3, 6, 12, 12), 2);
    // Points 5 and 6 both fall on round 3, so stopping at the eleventh point changes nothing here.
    EXPECT_EQ(pointsOnRound(3, 6, 12, 11), 2);
    EXPECT_EQ(pointsOnRound(6, 6, 12, 11), 1);  // the twelfth point is left out
    EXPECT_EQ(pointsOnRound(35, 34, 6, 6), 1);  // beyond the season: never played
    EXPECT_EQ(pointsOnRound(0, 0, 12, 12), 0);
    // The first point is 30 / 12 = 2.5 rounded up to round 3, so round 1 has none.
    EXPECT_EQ(pointsOnRound(1, 30, 12, 11), 0);
}

// The current round is the number played plus one, so after all 6 rounds it reads 7, one past the
// season; 0 is kept for a world without a league competition.
TEST(LeagueRounds, NextRoundFromThePlayedFixturesAndTheEndOfTheSeason) {
    World& w = test::buildMarketWorld(4);
    EXPECT_EQ(leagueRoundNow(w), 0);  // no league competition
    test::setLeagueRounds(w, 6, 0);
    EXPECT_EQ(leagueRoundNow(w), 1);
    EXPECT_EQ(leagueRoundsPlayed(w), 0);
    test::setLeagueRounds(w, 6, 4);
    EXPECT_EQ(leagueRoundNow(w), 5);
    EXPECT_FALSE(leagueSeasonOver(w));
    test::setLeagueRounds(w, 6, 6);
    EXPECT_EQ(leagueRoundNow(w), 7);
    EXPECT_EQ(leagueRoundsInSeason(w), 6);
    EXPECT_TRUE(leagueSeasonOver(w));
}

}  // namespace
}  // namespace kvr
