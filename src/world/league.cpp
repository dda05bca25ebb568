/*
 * Derives a season's length from the club count: 16 clubs over 2 cycles play 30 rounds.
 */
#include "world/league.h"

namespace kvr {

int8_t leagueCycles(int32_t clubCount) {
    return clubCount > 12 ? 2 : 4;
}

int32_t leagueRoundCount(const Tliga& league) {
    const int32_t clubs = league.clubCount;
    if (clubs <= 0) return 0;
    return (clubs % 2 == 0 ? clubs - 1 : clubs) * league.cycles;
}

}  // namespace kvr
