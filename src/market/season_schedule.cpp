#include "market/season_schedule.h"

#include <algorithm>
#include <cmath>

namespace kvr {

static_assert(sizeof(long double) > sizeof(double), "the exact product needs an extended mantissa");

int32_t schedulePoint(int32_t k, int32_t rounds, int32_t points) {
    if (points <= 0) return 0;
    const double d = double(rounds) / double(points);
    // k has at most a few bits and D 53: the extended product is exact.
    return int32_t(std::ceil((long double)k * (long double)d));
}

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

// Until the competition registry lands: the first stage's next round, as the registry counts it.
int32_t leagueRoundNow(const World& w) {
    const TCup* cup = w.leagueCup.get();
    if (!cup || cup->info.stages.empty() || cup->data.stages.empty()) return 0;
    const int32_t rounds = cup->info.stages[0].rounds;
    const TStageData& stage = cup->data.stages[0];
    const TRounds& played = stage.rounds;
    if (rounds >= 1 && size_t(rounds) <= played.size() && !played[size_t(rounds - 1)].empty() &&
        played[size_t(rounds - 1)].back().attendance >= 1)
        return rounds + 1;
    if (int64_t(stage.teams.size()) != cup->info.stages[0].teamCount) return rounds;
    for (size_t r = 0; r < played.size(); ++r)
        for (const Tzps& m : played[r])
            if (m.attendance == 0) return std::min(int32_t(r), rounds - 1) + 1;
    return rounds;
}

int32_t leagueRoundsInSeason(const World& w) {
    const int32_t clubs = w.currentLeague.clubCount;
    if (clubs <= 0) return 0;
    return (clubs % 2 == 0 ? clubs - 1 : clubs) * w.currentLeague.cycles;
}

}  // namespace kvr
