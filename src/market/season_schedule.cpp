/*
 * Spreads a number of points evenly over the rounds of a season, counts those falling on one
 * round, and reads the league's round numbers.
 */
#include "market/season_schedule.h"

#include "competitions/registry.h"
#include "world/league.h"

#include <cmath>

namespace kvr {

// With a product rounded to double, 6 × (34 / 12) could come out as exactly 17, and the ceiling
// would lose the later round 18.
static_assert(sizeof(long double) > sizeof(double), "the exact product needs an extended mantissa");

int32_t schedulePoint(int32_t k, int32_t rounds, int32_t points) {
    if (points <= 0) return 0;
    const double d = double(rounds) / double(points);
    // k has at most a few bits and D 53: the extended product is exact.
    return int32_t(std::ceil((long double)k * (long double)d));
}

// Tries each k in turn: with 10 rounds and 20 points, k = 1 and k = 2 both land on round 1, giving
// 2.
int32_t pointsOnRound(int32_t played, int32_t rounds, int32_t points, int32_t lastK) {
    if (rounds <= 0) return 0;
    int32_t n = 0;
    for (int32_t k = 1; k <= lastK; ++k)
        if (schedulePoint(k, rounds, points) == played) ++n;
    return n;
}

int32_t leagueStageRounds(const World& w) {
    if (!w.leagueCup || w.leagueCup->info.stages.empty()) return 0;
    return w.leagueCup->info.stages[0].rounds;
}

int32_t leagueRoundNow(const World& w) {
    return currentLeagueRound(w);
}

int32_t leagueRoundsInSeason(const World& w) {
    return leagueRoundCount(w.currentLeague);
}

}  // namespace kvr
